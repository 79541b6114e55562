// The records of the school model: grades, classes, course entries, teachers,
// public rooms, the merged-class and synchronised-course tables and the
// scheduling options. Plain data; the operations live in school_model.h and
// cell_ops.h.
#pragma once

#include "model/grids.h"
#include "model/record_list.h"
#include "model/time_grid.h"

#include <array>
#include <string>
#include <vector>

namespace kestrin {

// Placement grades of a course at a slot (`slotGrade`).
enum SlotGradeValue : int { kGradeNever = -1, kGradeWorst = 0, kGradeFair = 1, kGradeGood = 2 };
inline constexpr int kQualityNotSet = -2;  // `slotQuality` of a slot the user never set

// Slot states of classes and teachers (`slotState`); any value below 1 takes no lesson.
enum SlotStateValue : int {
    kSlotFree = 1,
    kSlotBlocked = 0,
    kSlotDoublePeriod = -1,
    kSlotReserved = -2,
    kSlotOddEvenPair = -3,
    kSlotFixed = -4,
};

// Whether a slot of that state takes a lesson: free, or any value above it
// that an older file may hold. Every other state closes the slot.
constexpr bool IsOpen(int slotState) { return slotState >= kSlotFree; }

// One course of one class, or one course of a grade's catalogue.
struct CourseHours {
    std::string course;
    float weeklyHours = 0;
    float eveningHours = 0;
    float earlyHours = 0;
    std::string teacher;
    bool isMain = false;
    float placed = 0;
    int eveningPlaced = 0;
    int earlyPlaced = 0;
    int consecutive = 0;
    // Double periods placed by the running scheduling run; never saved.
    int consecutivePlaced = 0;
    CourseGrid slotGrade{0};
    CourseGrid slotQuality{kQualityNotSet};
    int capacity = 0;
    std::array<int, kMaxDays> maxPerDay{};
    std::array<int, kMaxPeriods> maxPerPeriod{};
    // Catalogue courses only: a free text per day 1..7 (index 0 unused).
    std::array<std::string, kGridRows> dayTexts{};

    bool operator==(const CourseHours&) const = default;
};

struct Grade {
    std::string name;
    int classCount = 0;
    RecordList<CourseHours> courses;  // the grade's catalogue
    // Number of periods that exist on day 1..7 (index 0 unused); 0 = none.
    std::array<int, kGridRows> dayPeriods{};

    int mainCourseCount() const;
    int minorCourseCount() const;
    bool operator==(const Grade&) const = default;
};

struct SchoolClass {
    std::string gradeName;
    std::string name;
    std::string renameRecord;  // first name, or first name + ":" + current name
    SlotGrid slotState{kSlotFree};
    TextGrid timetable;
    TextGrid fixedLessons;
    std::array<std::string, kPendingSlots + 1> pending{};  // slots 1..34
    // Pending lessons the early (pendingCopy1) and evening (pendingCopy2)
    // phases of a scheduling run leave until the end of the run.
    std::array<std::string, kPendingSlots + 1> pendingCopy1{};
    std::array<std::string, kPendingSlots + 1> pendingCopy2{};
    RecordList<CourseHours> mainCourses;
    RecordList<CourseHours> minorCourses;

    int mainCount() const { return static_cast<int>(mainCourses.size()); }
    int minorCount() const { return static_cast<int>(minorCourses.size()); }
    bool operator==(const SchoolClass&) const = default;
    // Visits main entries, then minor entries, in list order.
    template <typename F>
    void forEachEntry(F&& f) {
        for (auto& e : mainCourses) f(e);
        for (auto& e : minorCourses) f(e);
    }
    template <typename F>
    void forEachEntry(F&& f) const {
        for (const auto& e : mainCourses) f(e);
        for (const auto& e : minorCourses) f(e);
    }
};

// One row of a teacher's progress table: row 0 holds the course the table
// belongs to and the row count; rows 1..n the slots of the first n lessons
// of that course the teacher received, in time order.
struct ProgressRow {
    std::string text;
    int day = 0;
    int period = 0;
    int number = 0;

    bool operator==(const ProgressRow&) const = default;
};
inline constexpr int kProgressRows = 100;

inline constexpr int kDefaultTeacherDayMax = 14;
inline constexpr int kDefaultTeacherPeriodMax = 7;

struct Teacher {
    std::string code;
    std::string accessCode;
    std::string name;
    std::string group;
    bool locked = false;
    TextGrid timetable;
    SlotGrid slotState{kSlotFree};
    std::string excludedTeacher;
    std::array<int, kMaxDays> maxPerDay{};
    std::array<int, kMaxPeriods> maxPerPeriod{};
    // Kept by the scheduler while it places lessons; never saved.
    std::array<ProgressRow, kProgressRows> progressTable{};

    Teacher() {
        maxPerDay.fill(kDefaultTeacherDayMax);
        maxPerPeriod.fill(kDefaultTeacherPeriodMax);
    }
    bool operator==(const Teacher&) const = default;
};

struct PublicRoom {
    std::string name;
    int capacity = 0;  // classes that can use the room at the same time
    std::vector<std::string> classes;
    std::vector<std::string> courses;

    bool operator==(const PublicRoom&) const = default;
};

// A table of 128 rows of texts; cell (0,0) holds the number of rows in use
// (rows 1..count), as decimal text.
template <int Cols>
class GroupTable {
public:
    static constexpr int kRows = 128;
    static constexpr int kCols = Cols;
    static constexpr int kMaxRowsInUse = kRows - 1;

    GroupTable() { cells_[0][0] = "0"; }

    int rowCount() const;
    void setRowCount(int n) { cells_[0][0] = std::to_string(n); }
    const std::string& at(int row, int col) const { return cells_[row][col]; }
    std::string& at(int row, int col) { return cells_[row][col]; }
    // Empties every row and sets the count to 0.
    void clear() {
        for (auto& row : cells_)
            for (auto& c : row) c.clear();
        setRowCount(0);
    }
    bool operator==(const GroupTable&) const = default;

private:
    std::array<std::array<std::string, Cols>, kRows> cells_{};
};

// Rows 1..count: column 0 teacher, column 1 course, columns 2..6 class 1..5.
using MergedGroupTable = GroupTable<8>;
// Rows 1..count: columns 1,3,5,7,9 class 1..5; columns 2,4,6,8,10 their courses.
using SyncGroupTable = GroupTable<11>;

int ParseLeadingInt(const std::string& text);

template <int Cols>
int GroupTable<Cols>::rowCount() const {
    return ParseLeadingInt(cells_[0][0]);
}

// The scheduling options saved with the project; each mode's number is the
// one stored in the file. A damaged file may hold any number: it is kept as
// read, and only the values named here impose anything.
//   排课质量: the number is also the lowest placement grade the scheduler takes.
enum class QualityMode : int {
    FillAll = 0,        // 尽量排满课表，质量最差
    Normal = 1,         // 正常排课（推荐）
    HighPrecision = 2,  // 高精度排课，排不了的课放入待排课中
};
//   进度一致
enum class ProgressMode : int {
    Free = 0,      // 无所谓
    Prefer = 1,    // 尽量保持进度一致
    Required = 2,  // 必须保持进度一致
};
//   课程集中安排
enum class ConcentrateMode : int {
    Disperse = 0,        // 尽量分散排课
    PreferTogether = 1,  // 尽量集中排课
    Concentrate = 2,     // 必须集中排课
};
//   上下午连上
enum class AmPmMode : int {
    Free = 0,       // 无所谓
    Avoid = 1,      // 尽量不连上
    Forbidden = 2,  // 必须避免连上
};

struct ScheduleOptions {
    QualityMode qualityMode = QualityMode::FillAll;
    ProgressMode progressMode = ProgressMode::Free;
    ConcentrateMode concentrateMode = ConcentrateMode::Disperse;
    int hiddenOption = 0;  // kept as read; nothing uses it
    AmPmMode amPmConsecutiveMode = AmPmMode::Free;

    // The lowest placement grade the quality mode accepts.
    int minGrade() const { return static_cast<int>(qualityMode); }
    bool operator==(const ScheduleOptions&) const = default;
};

// The stored number of a mode, and a mode from its stored number.
template <typename Mode>
constexpr int StoredNumber(Mode mode) {
    return static_cast<int>(mode);
}
template <typename Mode>
constexpr Mode ModeFromNumber(int number) {
    return static_cast<Mode>(number);
}

}  // namespace kestrin
