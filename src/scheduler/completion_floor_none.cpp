// A build without the solver: the floor is reported as unavailable.
#include "scheduler/completion_floor.h"

namespace kestrin {

bool FloorSolverAvailable() { return false; }

FloorSolution SolveFloor(const FloorProblem&, double, std::stop_token) {
    FloorSolution out;
    out.floor.status = CompletionFloor::Status::Unavailable;
    return out;
}

FloorSolution LinearFloor(const FloorProblem& problem, double seconds) { return SolveFloor(problem, seconds); }

FloorSolution ProveFloor(const FloorProblem& problem, double seconds, std::stop_token) {
    return SolveFloor(problem, seconds);
}

}  // namespace kestrin
