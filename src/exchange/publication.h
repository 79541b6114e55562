// A publication: what leaves the desktop when the timetables are published.
// The school's name, its week layout, every class, teacher and public room
// timetable as display texts, the teachers' look-up codes, the week of every
// student of 选班排课 who holds a code (block slots showing the student's
// teaching class, teacher and room) and the time of publication; never the
// project file itself. The server reads it back with
// ParsePublication, which treats every byte as hostile.
#pragma once

#include "common/clock.h"
#include "common/result.h"
#include "model/school_model.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {

inline constexpr int kPublicationFormat = 1;
// Bounds a reader holds every publication to before it keeps anything.
inline constexpr std::size_t kPublicationMaxBytes = 8u << 20;
inline constexpr std::size_t kPublicationMaxNameBytes = 96;
inline constexpr std::size_t kPublicationMaxCellBytes = 400;
inline constexpr std::size_t kPublicationMaxWeeks = 20000;  // classes + teachers + rooms + students

// One timetable: cells[day-1][period-1], each a display text (may be empty).
struct PublishedWeek {
    std::string name;        // students: the 学号
    std::string grade;       // classes: the grade; students: the administrative class
    std::string accessCode;  // teachers and students: six digits, or its stored hash on the server
    std::vector<std::vector<std::string>> cells;
    std::string person;  // students only: 姓名
};

struct Publication {
    std::string schoolName;
    std::string schoolYear;
    int term = 0;
    std::string publishedAt;  // local time, "YYYY-MM-DD HH:MM"
    int days = 5;
    int periods = 7;
    std::vector<std::string> rowLabels;  // one per period: "1:上", ...
    std::vector<std::string> grades;     // in school order
    std::vector<PublishedWeek> classes;
    std::vector<PublishedWeek> teachers;
    std::vector<PublishedWeek> rooms;
    std::vector<PublishedWeek> students;

    const PublishedWeek* findClass(const std::string& name) const;
    const PublishedWeek* findTeacher(const std::string& name) const;
    const PublishedWeek* findStudent(const std::string& id) const;
};

// The stamp of a publication: "YYYY-MM-DD HH:MM".
std::string PublicationTime(const LocalTime& time);

// The publication of the school as it stands, stamped with `publishedAt`.
Publication BuildPublication(const SchoolModel& model, const std::string& publishedAt);

nlohmann::json PublicationToJson(const Publication& publication);
std::string PublicationText(const Publication& publication);
// Reads a publication from untrusted bytes: sizes, shapes, counts and names
// are checked and the first fault is the reason of the failure.
Result ParsePublication(std::string_view text, Publication& out);

// A name that can stand as one part of an address or a file name: not empty,
// short, no separators, no "..", no control characters, no quotes, ";" or
// angle brackets.
bool IsPlainName(std::string_view name);
// Six ASCII digits.
bool IsAccessCode(std::string_view code);

}  // namespace kestrin
