// Whether the entered data can be scheduled at all. The first refusal is
// shown and ends the check; missing default grades and course maxima are
// generated on the way.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string>

namespace kestrin {

// True when a run may start. `helpBase` is the folder or address of the
// help pages the odd/even messages point at.
bool CheckSchedulingInput(SchoolModel& m, Prompter& prompter, const std::string& helpBase);

}  // namespace kestrin
