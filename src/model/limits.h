// The most a school can hold, the same for every way in: the project file,
// an old data folder, a data workbook and the school generator. A record
// beyond these is damaged data and is passed over.
#pragma once

namespace kestrin {

inline constexpr int kMaxGrades = 256;
inline constexpr int kMaxClassesPerGrade = 50;
inline constexpr float kMaxWeeklyHours = 35;  // weekly hours of one course
inline constexpr float kMaxExtraHours = 100;  // early reading or evening hours of one course
inline constexpr int kMaxCapacity = 35;       // a course's capacity
inline constexpr int kMaxRoomCapacity = 32;   // classes in one public room at once

}  // namespace kestrin
