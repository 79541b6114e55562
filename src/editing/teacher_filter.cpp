/*
 * Builds the teacher lists of the timetable page from the model: the group names for the group
 * box, the teachers of one group, and name lists narrowed by typed initials. FilterByNameInitials
 * returns positions in the list it was given, and these functions map them back to names.
 */
#include "editing/teacher_filter.h"

#include "reports/name_initials.h"

#include <algorithm>

namespace kestrin {

std::vector<std::string> TeacherGroupNames(const SchoolModel& m) {
    std::vector<std::string> names;
    // Each group not yet listed is inserted at the front, so teachers with groups A, B, A give B,
    // A, with kAllGroups appended after.
    for (const Teacher& t : m.teachers)
        if (std::find(names.begin(), names.end(), t.group) == names.end()) names.insert(names.begin(), t.group);
    names.push_back(kAllGroups);
    return names;
}

std::vector<std::string> TeachersOfGroup(const SchoolModel& m, std::string_view group) {
    std::vector<std::string> names;
    for (const Teacher& t : m.teachers)
        if (group == kAllGroups || t.group == group) names.push_back(t.name);
    return names;
}

std::vector<std::string> FilterTeachersByInitials(const SchoolModel& m, std::string_view typed) {
    const std::vector<std::string> all = TeachersOfGroup(m, kAllGroups);
    std::vector<std::string> names;
    // The indices point into `all`, so the result keeps model order as far as FilterByNameInitials
    // keeps its index order.
    for (std::size_t i : FilterByNameInitials(all, typed)) names.push_back(all[i]);
    return names;
}

std::vector<std::string> FilterTeacherNames(const SchoolModel& m, const std::vector<std::string>& names,
                                            std::string_view group, std::string_view typed) {
    std::vector<std::string> inGroup;
    for (const std::string& n : names) {
        const Teacher* t = m.FindTeacher(n);
        // An empty group or kAllGroups keeps every name, even one with no teacher in the model; a
        // named group drops unknown names because `t` is null.
        if (group.empty() || group == kAllGroups || (t && t->group == group)) inGroup.push_back(n);
    }
    std::vector<std::string> kept;
    for (std::size_t i : FilterByNameInitials(inGroup, typed)) kept.push_back(inGroup[i]);
    return kept;
}

}  // namespace kestrin
