/*
 * Builds the grade and class lists of the editing pages from the model, always keeping model
 * order; KeepTicked filters one list by the names of another.
 */
#include "editing/class_list.h"

#include <algorithm>

namespace kestrin {

std::vector<std::string> GradeChoices(const SchoolModel& m) {
    std::vector<std::string> names{kAllGrades};
    for (const Grade& g : m.grades) names.push_back(g.name);
    return names;
}

std::vector<std::string> ClassNamesOfGrade(const SchoolModel& m, std::string_view grade) {
    // An empty text and the placeholder "选择年级" list every class, just as "所有年级" does.
    const bool all = grade.empty() || grade == kAllGrades || grade == kChooseGrade;
    std::vector<std::string> names;
    for (const SchoolClass& c : m.classes)
        if (all || c.gradeName == grade) names.push_back(c.name);
    return names;
}

std::vector<std::string> KeepTicked(const std::vector<std::string>& names, const std::vector<std::string>& ticked) {
    std::vector<std::string> kept;
    // Order and any duplicates come from names; ticked only decides membership.
    for (const std::string& n : names)
        if (std::find(ticked.begin(), ticked.end(), n) != ticked.end()) kept.push_back(n);
    return kept;
}

}  // namespace kestrin
