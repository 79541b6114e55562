// What the officer reads about a grade's electives: the combinations
// ("物化生" → students, per administrative class), the teaching classes, the
// blocks with the bound, and every unmet request with its reason.
#pragma once

#include "scheduler/sectioning.h"

#include <map>
#include <string>
#include <vector>

namespace kestrin {

// The first characters of the student's 选考 courses in request order ("物化生").
std::string CombinationText(const Student& student);

struct CombinationCount {
    std::string combination;
    int students = 0;
    std::map<std::string, int> perClass;  // administrative class → students
};
// Combinations by number of students, most first.
std::vector<CombinationCount> CombinationSummary(const Electives& electives);

// The report as lines of text. With an outcome it also shows the bound and
// the unmet requests of that sectioning.
std::vector<std::string> ElectivesReport(const Electives& electives, const SectioningOutcome* outcome);

}  // namespace kestrin
