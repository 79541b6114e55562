// The completion pass ("智能补排"): after a scheduling run, or on any
// timetable with pending lessons, it places pending lessons by moving other
// lessons, never breaking a rule the run enforces, and says for every lesson
// it leaves why it cannot go. A floor proven by an integer program tells how
// many lessons no timetable can place under the same rules, and a second one
// how many no timetable can place under the hard rules alone (the hard
// floor). On request the pass relaxes rules lesson by lesson, up the ladder
// of `Relaxation` lightest first, to place the rest, lists each lesson it
// relaxed with every rule it breaks, and says how few relaxed lessons any
// timetable with as many placed needs.
//
// The pass takes plain lessons only: fixed lessons, locked teachers' lessons,
// synchronised and merged lessons, odd/even pairs and double periods stay
// where they are (or pending).
#pragma once

#include "model/school_model.h"
#include "scheduler/completion_rules.h"
#include "worker/progress.h"
#include "worker/worker_command.h"

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace kestrin {

struct CompletionSettings {
    std::uint32_t seed = 1;
    std::int64_t effort = 200000;  // rule checks the search may make
    bool relax = false;            // place the rest by relaxing rules lesson by lesson
    // Time limit of the floor's solver; 0 leaves the floor out. The default
    // gives the linear bound only; a longer limit lets the solver branch.
    double floorSeconds = 2;
    // Time limit of the hard floor's solver; 0 leaves it out.
    double hardFloorSeconds = 2;
    double safetySeconds = 120;  // safety net of the search
};

struct OpenProofs;

// What the pass's integer program proved.
struct CompletionFloor {
    enum class Status { Unavailable, NotRun, Optimal, Bound, Failed };
    Status status = Status::NotRun;
    int atLeast = 0;  // lessons of those the pass takes that no timetable can place
    double seconds = 0;
    bool proven() const { return status == Status::Optimal; }
    bool known() const { return status == Status::Optimal || status == Status::Bound; }
};

struct RelaxedLesson {
    std::string className;
    std::string course;
    int day = 0;
    int period = 0;
    std::vector<Relaxation> rules;
};

struct PendingReason {
    std::string className;
    std::string lesson;  // teacher ":" course
    std::string reason;
};

// The cells the pass changed, before and after, for one undo step.
struct CellChange {
    bool teacherCell = false;  // else a class cell
    std::string owner;         // class or teacher name
    int day = 0;
    int period = 0;
    std::string before;
    std::string after;
};
struct PendingAreaChange {
    std::string className;
    std::array<std::string, kPendingSlots + 1> before{};
    std::array<std::string, kPendingSlots + 1> after{};
};
struct PlacedCountChange {
    std::string className;
    std::string course;
    float before = 0;
    float after = 0;
};
struct CompletionChange {
    std::vector<CellChange> cells;
    std::vector<PendingAreaChange> pending;
    std::vector<PlacedCountChange> placed;
    bool empty() const { return cells.empty() && pending.empty() && placed.empty(); }
};
// Writes the "before" side (undo) or the "after" side (redo) into the model.
void ApplyCompletionChange(SchoolModel& m, const CompletionChange& change, bool after);

struct CompletionResult {
    int pendingBefore = 0;  // pending lessons of the whole school
    int pendingAfter = 0;
    int pendingUnderRules = 0;  // pending after the search under every rule, before any relaxing
    int placedLessons = 0;      // lessons that left the pending area
    int movedLessons = 0;       // lessons already placed that stand elsewhere now
    int displacedLessons = 0;   // lessons already placed that wait in the pending area now
    int untouchedPending = 0;   // pending lessons the pass does not take (pairs, merged, ...)
    std::int64_t steps = 0;
    bool timeLimitHit = false;
    bool stopped = false;
    CompletionFloor floor;
    // Where lessons stay pending under the rules: the lessons no timetable
    // can place under the hard rules alone (what relaxing may reach at best),
    // and, when that is above zero, the classes, teachers or slots that make it so.
    CompletionFloor hardFloor;
    std::vector<std::string> hardFloorCauses;
    // With relaxing: how few lessons any timetable placing as many needs to
    // relax (the floor under the rules less the lessons left pending); proven
    // when the floor is.
    CompletionFloor fewestRelaxed;
    std::vector<RelaxedLesson> relaxed;
    std::vector<PendingReason> reasons;
    CompletionChange change;
    // The programs whose proofs did not finish within the pass's limits, for
    // ProveAfterResult; empty when there is nothing left to prove.
    std::shared_ptr<const OpenProofs> openProofs;
};

using CompletionProgress = std::function<void(int percent, const std::string& text)>;

// Runs the pass on the model. The result's change holds every cell, pending
// area and counter it changed.
CompletionResult CompleteTimetable(SchoolModel& m, const CompletionSettings& settings,
                                   const CompletionProgress& progress = {}, std::stop_token stop = {});

// The summary lines: placed, pending before and after, moves, the floor and
// the gap, each relaxed lesson, and the reason of every lesson left.
std::vector<std::string> CompletionSummary(const CompletionResult& r);

// Proves, under a further time limit and after the result is shown, the
// floors the pass left as bounds; the line says what is proven now (or the
// bounds reached), "" when nothing was left open.
// A stop request ends it between programs and parts; the line then says
// what was reached.
std::string ProveAfterResult(const CompletionResult& r, double seconds, std::stop_token stop = {});

// The pass as a worker command (scale 0..100); the result is written to
// `result` before the final report.
std::unique_ptr<WorkerCommand> MakeCompletionCommand(CompletionSettings settings,
                                                     std::shared_ptr<CompletionResult> result);

// The undo records of a pass in the class view: the strict pass and the
// relaxing pass are one step each.
inline constexpr const char* kCompletionStepLabel = "智能补排";
inline constexpr const char* kRelaxedCompletionStepLabel = "智能补排（放宽条件）";

// The question after a scheduling run that left lessons pending.
inline constexpr const char* kCompletionQuestion = "还有%d节课没有排入，是否在遵守全部排课条件的前提下自动补排？";

}  // namespace kestrin
