// The floor's integer program solved with CBC through its C interface.
#include "scheduler/completion_floor.h"

#include <coin/Cbc_C_Interface.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

namespace kestrin {

bool FloorSolverAvailable() { return true; }

FloorSolution SolveFloor(const FloorProblem& problem, double seconds) {
    FloorSolution out;
    const auto start = std::chrono::steady_clock::now();
    if (problem.columns.empty()) {
        out.floor.status = CompletionFloor::Status::Optimal;
        out.floor.atLeast = problem.lessons;
        return out;
    }
    std::unique_ptr<Cbc_Model, void (*)(Cbc_Model*)> model(Cbc_newModel(), Cbc_deleteModel);
    Cbc_Model* m = model.get();
    for (std::size_t k = 0; k < problem.columns.size(); ++k) Cbc_addCol(m, "", 0.0, 1.0, 1.0, 1, 0, nullptr, nullptr);
    for (const FloorProblem::Row& row : problem.rows) {
        const std::vector<double> ones(row.columns.size(), 1.0);
        Cbc_addRow(m, "", static_cast<int>(row.columns.size()), row.columns.data(), ones.data(), 'L', row.upper);
    }
    Cbc_setObjSense(m, -1.0);
    Cbc_setLogLevel(m, 0);
    Cbc_setMaximumSeconds(m, seconds);
    std::vector<int> startColumns;
    std::vector<double> startValues;
    for (std::size_t k = 0; k < problem.start.size(); ++k)
        if (problem.start[k] > 0.5) {
            startColumns.push_back(static_cast<int>(k));
            startValues.push_back(1.0);
        }
    if (!startColumns.empty())
        Cbc_setMIPStartI(m, static_cast<int>(startColumns.size()), startColumns.data(), startValues.data());
    Cbc_solve(m);

    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    out.floor.seconds = spent.count();
    // Most lessons any timetable places: the optimum, or the solver's bound.
    // The bound may come in the solver's minimising sense; the count of
    // placed lessons is never negative.
    double most = std::fabs(Cbc_getBestPossibleObjValue(m));
    if (Cbc_isProvenOptimal(m)) {
        out.floor.status = CompletionFloor::Status::Optimal;
        most = Cbc_getObjValue(m);
    } else if (std::isfinite(most)) {
        out.floor.status = CompletionFloor::Status::Bound;
    } else {
        out.floor.status = CompletionFloor::Status::Failed;
        return out;
    }
    out.floor.atLeast = std::max(0, problem.lessons - static_cast<int>(std::floor(most + 1e-6)));
    if (Cbc_numberSavedSolutions(m) > 0 || Cbc_isProvenOptimal(m)) {
        const double* x = Cbc_getColSolution(m);
        if (x) out.values.assign(x, x + problem.columns.size());
    }
    return out;
}

}  // namespace kestrin
