// What a timetable move must not break without a word: the double periods
// (连堂) a course is set to have and the synchronised courses (课程同步)
// standing at the same slots. The move runs first; every double period it
// split and every synchronised group it pulled apart is then asked about,
// and a "no" puts the model back as it was.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrin {

// The question for a course left with fewer double periods than it is set to have.
std::string SplitDoublePeriodQuestion(const std::string& className, const std::string& course, int setCount,
                                      int leftCount);
// The question for a synchronised course no longer at its group's slot.
std::string BrokenSyncQuestion(const std::string& className, const std::string& course, int day, int period);

// Runs `edit`; when it succeeded, asks about what it split or pulled apart.
// Returns false, with the model as before, when `edit` failed or a question
// was answered no.
bool GuardDoublesAndSync(SchoolModel& m, Prompter& prompter, const std::function<bool(Prompter&)>& edit);

}  // namespace kestrin
