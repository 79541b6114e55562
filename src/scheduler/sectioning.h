// Sectioning (分班与时段): from the students' requests and the settings of
// each course and level, the teaching classes with their students, teachers
// and rooms, and the blocks in which they meet. Fewest block hours first,
// then fewest teaching classes, then even sizes, then as few administrative
// classes per teaching class as possible. Locked teaching classes stay as
// they are, with their block; pinned students go to their teaching class.
#pragma once

#include "model/school_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrin {

struct SectioningOptions {
    double seconds = 8;  // time for the whole grade
    bool exact = true;   // use the integer program where it is built in
    std::uint32_t seed = 1;
};

// A request no teaching class takes, and why.
struct UnmetRequest {
    std::string student;  // 学号
    ElectiveRequest request;
    std::string reason;
};

// The blocks of one lesson length.
struct BlockGroupOutcome {
    int hours = 0;
    int blocks = 0;
    int bound = 0;        // fewest blocks possible
    bool proven = false;  // `blocks` equals the bound
    bool exact = false;   // the integer program gave the layout
};

struct SectioningOutcome {
    std::vector<TeachingClass> teachingClasses;
    std::vector<ElectiveBlock> blocks;  // slots left empty
    std::vector<BlockGroupOutcome> groups;
    std::vector<UnmetRequest> unmet;
    std::vector<std::string> warnings;  // a teaching class without teacher or room
    int blockHours() const;
    int boundHours() const;
    bool proven() const;
};

// The sectioning of the school's electives; the model is not changed.
SectioningOutcome SectionStudents(const SchoolModel& model, const SectioningOptions& options = {});
// Replaces the teaching classes and blocks by the outcome's (slots of a
// block of the same name and length are kept).
void ApplySectioning(SchoolModel& model, const SectioningOutcome& outcome);
// The weekly lessons of a block: those of its teaching classes' course.
int BlockHours(const std::vector<TeachingClass>& classes, const Electives& electives, std::string_view block);
// "时段数：6（最少为6，已证明）" and the like, for the report.
std::string BlockCountText(const SectioningOutcome& outcome);

}  // namespace kestrin
