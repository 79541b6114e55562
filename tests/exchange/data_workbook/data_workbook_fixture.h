// What the data workbook tests share: a progress sink that keeps every
// step, a school with every kind of data, and the dump of a school without
// the fields a data workbook does not carry.
#pragma once

#include "model/cell_ops.h"
#include "model/lesson_text_ops.h"
#include "persist/model_json.h"
#include "support/school_generator.h"
#include "worker/progress.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kestrin::testing {

class RecordingProgress final : public ProgressSink {
public:
    void post(int position, std::optional<std::string> text) override {
        steps.emplace_back(position, text.value_or(""));
    }
    std::vector<std::pair<int, std::string>> steps;
};

// Fixes the class's odd/even-week pair at the first slot free for the
// class and both teachers, counting it as placed.
inline void pinPairLesson(SchoolModel& m, SchoolClass& c) {
    CourseHours* odd = FindCourseHours(c, "音乐(单周)");
    CourseHours* even = FindCourseHours(c, "美术(双周)");
    if (!odd || !even) return;
    const std::string text = odd->teacher + "-" + odd->course + ":" + even->teacher + "-" + even->course;
    for (int d = 1; d <= m.info.daysPerWeek; ++d)
        for (int p = m.info.firstRegularPeriod(); p <= m.info.lastRegularPeriod(); ++p) {
            Teacher* a = m.FindTeacher(odd->teacher);
            Teacher* b = m.FindTeacher(even->teacher);
            if (!c.timetable.at(d, p).empty() || !IsOpen(c.slotState.at(d, p)) || !a || !b ||
                !a->timetable.at(d, p).empty() || !b->timetable.at(d, p).empty())
                continue;
            PinFixedLesson(c, d, p, text, [&](std::string_view name) { return m.FindTeacher(name); });
            odd->placed = 1;
            even->placed = 1;
            return;
        }
}

// A generated school (early and evening periods, merged classes, pairs,
// fixed and pending lessons, rooms) with what the generator leaves out: a
// renamed class, a locked teacher in a group, placement characteristics,
// day texts, a room bound to a class, the school's name, year and term.
inline SchoolModel RichSchool() {
    SchoolModel m = GenerateSchool({.grades = 2, .classesPerGrade = 4, .seed = 7});
    m.info.schoolName = "砚川第一中学";
    m.info.schoolYear = "2026-2027";
    m.info.term = 2;
    SchoolClass& renamed = m.classes[1];
    const std::string oldName = renamed.name;
    m.RenameClass(renamed, "实验班");
    for (auto& t : m.teachers)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p)
                if (std::string cell = t.timetable.at(d, p); cell.rfind(oldName + ":", 0) == 0)
                    t.timetable.put(d, p, "实验班" + cell.substr(oldName.size()));
    for (int i = 0; i < static_cast<int>(m.mergedGroups.rowCount()); ++i)
        for (int col = 2; col <= 6; ++col)
            if (m.mergedGroups.at(i + 1, col) == oldName) m.mergedGroups.at(i + 1, col) = "实验班";
    for (int r = 1; r <= m.syncGroups.rowCount(); ++r)
        for (int col = 1; col <= 9; col += 2)
            if (m.syncGroups.at(r, col) == oldName) m.syncGroups.at(r, col) = "实验班";
    for (auto& room : m.rooms) std::replace(room.classes.begin(), room.classes.end(), oldName, std::string("实验班"));
    Teacher& locked = m.teachers[2];
    locked.locked = 1;
    locked.group = "语文组";
    CourseHours& entry = m.classes[0].mainCourses[0];
    entry.slotQuality.at(2, 3) = kGradeNever;
    entry.slotGrade.at(2, 3) = kGradeNever;
    entry.slotQuality.at(4, 5) = kGradeGood;
    entry.slotGrade.at(4, 5) = kGradeGood;
    m.grades[0].courses[0].dayTexts[3] = "第一节前";
    m.rooms[0].classes.push_back(m.classes[0].name);
    m.AddRoom("阶梯教室", 3);
    m.classes[2].slotState.at(2, 15) = kSlotBlocked;  // period 15 is not carried
    pinPairLesson(m, m.classes[3]);
    // A workbook holds one capacity per course name: give a room's course
    // that capacity in every grade.
    for (const PublicRoom& room : m.rooms)
        for (const std::string& course : room.courses) {
            for (Grade& g : m.grades)
                if (CourseHours* c = FindCatalogueCourse(g, course)) c->capacity = room.capacity;
            for (SchoolClass& c : m.classes)
                if (CourseHours* e = FindCourseHours(c, course)) e->capacity = room.capacity;
        }
    return m;
}

// The dump without what a data workbook does not carry: teacher numbers and
// limits, course maxima, synchronised courses, the scheduling options and
// folders, and the order of a grade's course catalogue.
inline nlohmann::ordered_json CarriedJson(nlohmann::ordered_json j) {
    for (auto& t : j["teachers"]) {
        t.erase("code");
        t.erase("maxPerDay");
        t.erase("maxPerPeriod");
    }
    for (auto& c : j["classes"])
        for (const char* list : {"mainCourses", "minorCourses"})
            for (auto& e : c[list]) {
                e.erase("maxPerDay");
                e.erase("maxPerPeriod");
            }
    for (auto& g : j["grades"]) {
        auto& courses = g["courses"];
        std::sort(courses.begin(), courses.end(),
                  [](const auto& a, const auto& b) { return a["course"] < b["course"]; });
    }
    j.erase("syncGroups");
    j.erase("options");
    return j;
}

inline nlohmann::ordered_json CarriedDump(const SchoolModel& m) { return CarriedJson(ModelToJson(m)); }

// The paths at which two dumps differ, for a readable failure.
inline void CollectDifferences(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b, const std::string& at,
                               std::vector<std::string>& out) {
    if (out.size() >= 20) return;
    if (a.type() != b.type() || (!a.is_structured() && a != b)) {
        out.push_back(at + ": " + a.dump().substr(0, 80) + " <> " + b.dump().substr(0, 80));
        return;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            CollectDifferences(it.value(), b.contains(it.key()) ? b[it.key()] : nullptr, at + "/" + it.key(), out);
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key())) out.push_back(at + "/" + it.key() + ": only on the right");
    } else if (a.is_array()) {
        if (a.size() != b.size())
            out.push_back(at + ": " + std::to_string(a.size()) + " <> " + std::to_string(b.size()) + " items");
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            CollectDifferences(a[i], b[i], at + "/" + std::to_string(i), out);
    }
}

inline std::string Differences(const nlohmann::ordered_json& expected, const nlohmann::ordered_json& actual) {
    std::vector<std::string> diffs;
    CollectDifferences(expected, actual, "", diffs);
    std::string text;
    for (const auto& d : diffs) text += d + "\n";
    return text;
}

inline std::string Differences(const SchoolModel& expected, const SchoolModel& actual) {
    return Differences(CarriedDump(expected), CarriedDump(actual));
}

}  // namespace kestrin::testing
