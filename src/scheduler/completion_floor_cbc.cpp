// The floor's integer program solved with CBC through its C interface.
#include "scheduler/completion_floor.h"

#include <coin/Cbc_C_Interface.h>

#include <chrono>
#include <limits>
#include <vector>
#include <cmath>
#include <memory>
#include <string>

namespace kestrin {

bool FloorSolverAvailable() { return true; }

FloorSolution SolveFloor(const FloorProblem& problem, double seconds) {
    FloorSolution out;
    const auto began = std::chrono::steady_clock::now();
    if (problem.columns.empty()) {
        out.floor.status = CompletionFloor::Status::Optimal;
        out.floor.atLeast = problem.lessons;
        return out;
    }
    std::unique_ptr<Cbc_Model, void (*)(Cbc_Model*)> model(Cbc_newModel(), Cbc_deleteModel);
    Cbc_Model* m = model.get();
    // The matrix in compressed columns, loaded at once (adding rows one by
    // one costs far more than the solve on large schools).
    const int ncols = static_cast<int>(problem.columns.size());
    const int nrows = static_cast<int>(problem.rows.size());
    std::vector<CoinBigIndex> start(ncols + 1, 0);
    for (const FloorProblem::Row& row : problem.rows)
        for (const int c : row.columns) ++start[c + 1];
    for (int c = 0; c < ncols; ++c) start[c + 1] += start[c];
    std::vector<int> index(start[ncols]);
    std::vector<CoinBigIndex> fill(start.begin(), start.end() - 1);
    for (int r = 0; r < nrows; ++r)
        for (const int c : problem.rows[r].columns) index[fill[c]++] = r;
    const std::vector<double> ones(index.size(), 1.0), lower(ncols, 0.0), upper(ncols, 1.0), objective(ncols, 1.0);
    std::vector<double> rowLower(nrows, -std::numeric_limits<double>::infinity()), rowUpper(nrows);
    for (int r = 0; r < nrows; ++r) rowUpper[r] = problem.rows[r].upper;
    Cbc_loadProblem(m, ncols, nrows, start.data(), index.data(), ones.data(), lower.data(), upper.data(),
                    objective.data(), rowLower.data(), rowUpper.data());
    for (int c = 0; c < ncols; ++c) Cbc_setInteger(m, c);
    Cbc_setObjSense(m, -1.0);
    Cbc_setLogLevel(m, 0);
    Cbc_setMaximumSeconds(m, seconds);
    Cbc_setParameter(m, "timeMode", "elapsed");
    // The solver's own preprocessing can fail when the time limit stops it
    // (a crash in its post-processing); the program is small enough without.
    Cbc_setParameter(m, "preprocess", "off");
    // Counts are whole numbers: an incumbent within one lesson of the bound
    // is optimal, which the pass's own timetable (the start) often is.
    Cbc_setAllowableGap(m, 0.999);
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

    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began;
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
    // The solver's timetable is read only when it is proven: after a time
    // limit the solver may hold a solution of its reduced model instead.
    if (out.floor.status == CompletionFloor::Status::Optimal)
        if (const double* x = Cbc_bestSolution(m); x && Cbc_getNumCols(m) == ncols) out.values.assign(x, x + ncols);
    return out;
}

}  // namespace kestrin
