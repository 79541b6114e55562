// Blocks in the timetable: every block of the grade takes its slots as
// fixed lessons of all administrative classes of the grade (cell ":" +
// block name, e.g. ":选考A", so that the class shows "选考A" there) and of
// the teachers of its teaching classes (cell teaching class ":" course), so
// that the scheduling run places everything else around them and a later
// run keeps them. A block keeps its slots while they are free; the others
// get slots spread over the week, one a day where possible.
#pragma once

#include "model/school_model.h"

#include <string>
#include <vector>

namespace kestrin {

struct BlockLaying {
    int blocks = 0;                     // blocks laid with all their slots
    std::vector<std::string> problems;  // a block that found too few slots
};

// The administrative classes of the electives' grade.
std::vector<SchoolClass*> ElectiveGradeClasses(SchoolModel& model);

// Removes the block lessons laid before and lays every block anew. Each
// administrative class gets an entry named after the block with its weekly
// lessons. Meant for timetables cleared down to their fixed lessons.
BlockLaying LayElectiveBlocks(SchoolModel& model);

// Sections a school that has students and no teaching classes yet; true
// when it did. `report` receives the line with the blocks and their bound.
bool SectionIfNeeded(SchoolModel& model, std::string& report);

}  // namespace kestrin
