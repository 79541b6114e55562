// What a change of the project touched, as the views need to know it: the
// timetables of which classes and teachers, and whether entries, conditions,
// options or names changed. A view repaints only what its flags name.
#pragma once

#include <set>
#include <string>

namespace kestrin {

struct ChangeFlags {
    std::set<std::string> classes;   // classes whose timetable or slots changed
    std::set<std::string> teachers;  // teachers whose timetable or slots changed
    bool allTimetables = false;      // every timetable (a run, an open, an undone import)
    bool entries = false;            // grades, classes, courses, teachers, hours, assignments
    bool conditions = false;         // blocked slots, exclusions, double periods, merged classes, rooms, grades
    bool options = false;            // the scheduling options, the calendar, folders
    bool names = false;              // a class, teacher or course got another name, or came or went
    bool electives = false;          // students, their choices, teaching classes and blocks

    // Everything: the project was replaced.
    static ChangeFlags everything() { return {{}, {}, true, true, true, true, true, true}; }

    bool empty() const {
        return classes.empty() && teachers.empty() && !allTimetables && !entries && !conditions && !options && !names &&
               !electives;
    }
    // Whether the timetable of the class (or teacher) may have changed.
    bool touchesClass(const std::string& name) const { return allTimetables || classes.count(name) > 0; }
    bool touchesTeacher(const std::string& name) const { return allTimetables || teachers.count(name) > 0; }
    bool touchesTimetables() const { return allTimetables || !classes.empty() || !teachers.empty(); }

    ChangeFlags& operator|=(const ChangeFlags& o) {
        classes.insert(o.classes.begin(), o.classes.end());
        teachers.insert(o.teachers.begin(), o.teachers.end());
        allTimetables |= o.allTimetables;
        entries |= o.entries;
        conditions |= o.conditions;
        options |= o.options;
        names |= o.names;
        electives |= o.electives;
        return *this;
    }
};

}  // namespace kestrin
