// What sectioning knows of each subject and each group of one lesson length
// while it works, and the step from a layout to named teaching classes with
// students, teachers and rooms.
#pragma once

#include "scheduler/sectioning.h"
#include "scheduler/sectioning_layout.h"

#include <string>
#include <vector>

namespace kestrin {

struct SubjectPlan {
    const ElectiveSetting* setting = nullptr;
    int quota = 0;                         // teaching classes its teachers may give
    int teachers = 0;                      // teachers who may give one
    std::vector<const Student*> students;  // still to be placed
    std::vector<int> locked;               // kept teaching classes (indexes into the outcome)
};

struct GroupPlan {
    int hours = 0;
    std::vector<int> subjects;  // subject indexes, in the problem's order
    LayoutProblem problem;
    std::vector<std::vector<const Student*>> members;  // per combination
    std::vector<std::string> lockedBlocks;             // names of blocks 0..n-1
    std::vector<std::pair<int, int>> lockedClasses;    // (local subject, block)

    // The index of a kept block, numbered in order of appearance.
    int blockIndex(const std::string& name);
    // Sets the number of blocks tried, with the kept classes in their blocks.
    void setBlocks(int blocks);
};

// Names the blocks, spreads the students of each combination over the
// layout's patterns and splits each subject's students in a block into
// even teaching classes (administrative classes kept together), then gives
// every teaching class a teacher and a room free in its block.
void BuildTeachingClasses(const GroupPlan& group, const Layout& layout, const std::vector<SubjectPlan>& subjects,
                          SectioningOutcome& out);

}  // namespace kestrin
