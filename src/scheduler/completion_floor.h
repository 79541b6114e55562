// The floor of the completion pass: an integer program over the lessons the
// pass may place or move, with everything else held where it stands (also
// the lessons the run left against a rule and the pass did not move). Each
// lesson group (a class's course in one band) may take any slot where class
// and teacher are open, the grade reaches the quality mode and nothing held
// sits; a class and a teacher take one lesson a slot, excluded teachers never
// teach at once, and the course maxima per day and period, the teachers'
// maxima and the public rooms' capacities hold. Doubles, spreading, progress
// and the morning/afternoon rule are left out, so the true floor can only be
// higher: the lessons the program cannot place are proven unplaceable.
#pragma once

#include "scheduler/completion.h"
#include "scheduler/completion_view.h"

#include <stop_token>
#include <vector>

namespace kestrin {

struct FloorProblem {
    struct Group {
        int cls = 0;
        int teacher = 0;  // index into the view's teachers
        const CourseHours* entry = nullptr;
        int need = 0;              // lessons of the group to place
        std::vector<int> lessons;  // their ids in the view
    };
    struct Column {
        int group = 0;
        int day = 0;
        int period = 0;
    };
    struct Row {
        std::vector<int> columns;
        double upper = 0;  // sum of the columns at most this
    };
    std::vector<Group> groups;
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<double> start;  // the current timetable as a solution
    int lessons = 0;            // sum of the groups' needs
};

// The rules the program holds: the project's own; those a relaxing pass may
// break on its first rungs lifted (any grade but 不排, one lesson above each
// course maximum); or the hard rules alone (a class and a teacher one lesson
// a slot, blocked and 不排 slots, exclusions, public rooms), whose optimum is
// the hard floor: the lessons no relaxing can place while every lesson the
// pass never moves stays where it stands.
enum class FloorRules { Project, Relaxed, Hard };

// With `spreading`, a lesson never sits beside a lesson of its own course and
// teacher (unless the school wants its courses concentrated): the rule holds
// for every lesson the pass places, so the floor stays a floor, and the
// solver's timetable needs fewer repairs before the search can start from it.
FloorProblem BuildFloorProblem(const TimetableView& v, FloorRules rules = FloorRules::Project, bool spreading = true);

// Whether two programs have the same groups, columns and rows (their start
// values may differ): a bound of one holds for the other.
bool SameProgram(const FloorProblem& a, const FloorProblem& b);

// The program falls apart where no teacher, room, exclusion or class links
// two sets of lessons (a grade taught by its own teachers); each part is
// solved on its own, which costs far less than the whole at once.
struct FloorPart {
    std::vector<int> columns;  // ascending
    std::vector<int> rows;     // the rows over these columns
};
std::vector<FloorPart> SplitFloorProblem(const FloorProblem& p);

// What the search may read (values, guide, linearProven) comes from the
// linear stage alone, never from branching, whose reach depends on the time
// it had: the pass's result stays the same whatever the machine's load.
struct FloorSolution {
    CompletionFloor floor;
    bool linearProven = false;   // every part proven without branching
    int linearAtLeast = 0;       // the floor the linear stage proves
    std::vector<double> values;  // the proven timetable when linearProven
    // A guide for the search where no whole solution was proven: per part the
    // proven solution, else the linear relaxation's values (some fractional).
    std::vector<double> guide;
};

// Whether this build can prove floors (the solver was found when it was configured).
bool FloorSolverAvailable();
// Solves the program under the time limit: a part whose lessons all stand
// needs no solver; every other part's linear relaxation first (its optimum
// bounds the lessons the part can place), then, for a
// part whose bound neither an integral solution nor the current timetable
// reaches, branch and bound while at least kBranchSeconds of the limit are left.
inline constexpr double kBranchSeconds = 3;
// A stop request ends the solver between parts (the part under way runs to its limit).
FloorSolution SolveFloor(const FloorProblem& problem, double seconds, std::stop_token stop = {});
// The linear stage alone, whatever the limit.
FloorSolution LinearFloor(const FloorProblem& problem, double seconds);
// After the result: branch and bound on every part left open, whatever the
// time left, with the part's share of it.
FloorSolution ProveFloor(const FloorProblem& problem, double seconds, std::stop_token stop = {});

}  // namespace kestrin
