// The heart of sectioning, for the courses of one lesson length: how many
// teaching classes of each course meet in each block, and how the students
// of each combination spread over the blocks. Students with the same
// combination are interchangeable, so the problem is stated per combination
// and stays small however large the grade is.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace kestrin {

// One course at one level.
struct LayoutSubject {
    int minSize = 1;
    int maxSize = 1;
    int maxClasses = 0;   // teaching classes its teachers can give in all
    int maxPerBlock = 0;  // teaching classes at once (its number of teachers)
};

// Students wanting the same set of subjects, kept out of the same blocks
// (those of their locked teaching classes).
struct LayoutCombo {
    std::vector<int> subjects;  // ascending
    std::vector<int> busy;      // blocks they are already in
    int count = 0;
};

struct LayoutProblem {
    std::vector<LayoutSubject> subjects;
    std::vector<LayoutCombo> combos;
    int blocks = 0;
    int rooms = 0;  // teaching classes in one block at most; 0 = no limit
    // Locked teaching classes [subject][block] (empty = none): they count
    // against the teachers and rooms and take no further students.
    std::vector<std::vector<int>> locked;

    int lockedAt(int subject, int block) const { return locked.empty() ? 0 : locked[subject][block]; }
    int lockedOf(int subject) const;
    int lockedIn(int block) const;
};

// Where the students of one combination go: one block per subject (in the
// order of the combination's subjects) and how many students take it.
struct LayoutPattern {
    std::vector<int> blockOf;
    int count = 0;
};

struct Layout {
    std::vector<std::vector<int>> classes;           // [subject][block]: teaching classes
    std::vector<std::vector<LayoutPattern>> spread;  // [combo]: its patterns
    int teachingClasses() const;
};

enum class LayoutAnswer { kFound, kInfeasible, kUnknown };

struct LayoutOutcome {
    LayoutAnswer answer = LayoutAnswer::kUnknown;
    Layout layout;
};

using LayoutDeadline = std::chrono::steady_clock::time_point;

// Every injective map of `size` subjects to `blocks` blocks.
std::vector<std::vector<int>> BlockPatterns(int size, int blocks);
// The patterns open to the combination: none in a block it is busy in.
std::vector<std::vector<int>> ComboPatterns(const LayoutCombo& combo, int blocks);
// Fewest blocks any layout needs: the largest combination, and the rooms
// against the fewest teaching classes.
int LayoutLowerBound(const LayoutProblem& problem);

// Randomised greedy placement of the students, several tries until the
// deadline; kFound with the layout of fewest teaching classes, else kUnknown.
LayoutOutcome SolveLayoutGreedily(const LayoutProblem& problem, std::uint32_t seed, LayoutDeadline deadline);
// The integer program (fewest teaching classes), started from `start` when
// given: kFound optimal or the best found in time, kInfeasible when proven
// impossible with this many blocks, kUnknown when the solver is not built
// in or time ran out without a layout.
LayoutOutcome SolveLayoutExactly(const LayoutProblem& problem, LayoutDeadline deadline, const Layout* start = nullptr);
// Fewest teaching classes any layout needs: each course's students over
// its maximum size.
int FewestClasses(const LayoutProblem& problem);
// Whether SolveLayoutExactly can answer at all in this build.
bool ExactLayoutAvailable();

}  // namespace kestrin
