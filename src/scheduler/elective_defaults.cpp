/*
 * Adds an elective setting for each course and level that students request and that no setting
 * covers yet. Requests are first counted per (course, level) pair, skipping kNone and pairs that
 * already have a setting. Each counted pair then gets default hours and sizes, the elective
 * grade's class names as rooms, and every distinct teacher of that course in any class.
 */
#include "scheduler/elective_defaults.h"

#include "scheduler/block_lessons.h"

#include <map>
#include <set>

namespace kestrin {

namespace {

// Teachers of the course in any class, in class order.
std::vector<std::string> teachersOf(const SchoolModel& m, const std::string& course) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& c : m.classes)
        if (const CourseHours* e = FindCourseHours(c, course);
            e && !e->teacher.empty() && seen.insert(e->teacher).second)
            out.push_back(e->teacher);
    return out;
}

}  // namespace

int AddDefaultElectiveSettings(SchoolModel& m) {
    Electives& e = m.electives;
    std::map<std::pair<std::string, ElectiveLevel>, int> demand;
    for (const auto& s : e.students)
        for (const auto& r : s.requests)
            if (r.level != ElectiveLevel::kNone && !e.findSetting(r.course, r.level)) ++demand[{r.course, r.level}];
    std::vector<std::string> rooms;
    for (const SchoolClass* c : ElectiveGradeClasses(m)) rooms.push_back(c->name);
    for (const auto& [key, students] : demand) {
        const auto& [course, level] = key;
        ElectiveSetting s{course,
                          level,
                          level == ElectiveLevel::kChosen ? kDefaultChosenHours : kDefaultPassHours,
                          kDefaultMinSize,
                          kDefaultMaxSize,
                          {},
                          rooms};
        const std::vector<std::string> teachers = teachersOf(m, course);
        // Teaching classes needed, rounded up: 120 students with a maximum of 50 give (120 + 49) /
        // 50 = 3.
        const int classes = (students + kDefaultMaxSize - 1) / kDefaultMaxSize;
        for (const auto& t : teachers)
            s.teachers.push_back(
                {t, (classes + static_cast<int>(teachers.size()) - 1) / static_cast<int>(teachers.size()) + 1});
        e.settings.push_back(std::move(s));
    }
    return static_cast<int>(demand.size());
}

}  // namespace kestrin
