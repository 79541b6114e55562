// The check of a sectioning on its own, from the stored data alone: every
// student in exactly one teaching class per requested course and level,
// sizes within their limits, no student, teacher or room twice in a block,
// and no student with two lessons at one slot (blocks sharing a slot, or a
// lesson of the administrative class at a slot of the student's block).
#pragma once

#include "model/school_model.h"

#include <string>
#include <vector>

namespace kestrin {

struct ElectivesCheck {
    std::vector<std::string> problems;  // one text each, for the user
    int studentClashes = 0;             // student and slot with two lessons
    bool ok() const { return problems.empty(); }
};

ElectivesCheck CheckElectives(const SchoolModel& model);

}  // namespace kestrin
