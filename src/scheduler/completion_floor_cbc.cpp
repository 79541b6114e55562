// The floor's integer program solved part by part: the linear relaxation with
// CLP, then, where it leaves the count open and time allows, branch and bound
// with CBC, both through their C interfaces.
#include "scheduler/completion_floor.h"

#include <coin/Cbc_C_Interface.h>
#include <coin/Clp_C_Interface.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace kestrin {

namespace {

using Clock = std::chrono::steady_clock;

// One part of the program in compressed columns, numbered from 0.
struct PartMatrix {
    int ncols = 0, nrows = 0;
    std::vector<CoinBigIndex> start;
    std::vector<int> index;
    std::vector<double> ones, lower, upper, objective, rowLower, rowUpper;
};

PartMatrix matrixOf(const FloorProblem& p, const FloorPart& part) {
    PartMatrix mx;
    mx.ncols = static_cast<int>(part.columns.size());
    mx.nrows = static_cast<int>(part.rows.size());
    std::vector<int> local(p.columns.size(), -1);
    for (int c = 0; c < mx.ncols; ++c) local[part.columns[c]] = c;
    mx.start.assign(mx.ncols + 1, 0);
    for (const int r : part.rows)
        for (const int c : p.rows[r].columns) ++mx.start[local[c] + 1];
    for (int c = 0; c < mx.ncols; ++c) mx.start[c + 1] += mx.start[c];
    mx.index.resize(mx.start[mx.ncols]);
    std::vector<CoinBigIndex> fill(mx.start.begin(), mx.start.end() - 1);
    for (int r = 0; r < mx.nrows; ++r)
        for (const int c : p.rows[part.rows[r]].columns) mx.index[fill[local[c]]++] = r;
    mx.ones.assign(mx.index.size(), 1.0);
    mx.lower.assign(mx.ncols, 0.0);
    mx.upper.assign(mx.ncols, 1.0);
    mx.objective.assign(mx.ncols, 1.0);
    mx.rowLower.assign(mx.nrows, -std::numeric_limits<double>::infinity());
    for (const int r : part.rows) mx.rowUpper.push_back(p.rows[r].upper);
    return mx;
}

// What a part can place at most, and whether that count is reached.
struct PartResult {
    bool solved = false;
    int most = 0;
    bool proven = false;
    std::vector<double> values;  // a timetable placing `most` lessons, when proven
    std::vector<double> linear;  // the linear relaxation's solution
};

bool integral(const double* x, int n) {
    return std::all_of(x, x + n, [](double v) { return std::fabs(v - std::round(v)) < 1e-6; });
}

// The linear relaxation: its optimum bounds the lessons the part can place.
PartResult solveRelaxation(const PartMatrix& mx, const std::vector<double>& start, double seconds) {
    PartResult out;
    std::unique_ptr<Clp_Simplex, void (*)(Clp_Simplex*)> model(Clp_newModel(), Clp_deleteModel);
    Clp_Simplex* m = model.get();
    Clp_setLogLevel(m, 0);
    Clp_loadProblem(m, mx.ncols, mx.nrows, mx.start.data(), mx.index.data(), mx.ones.data(), mx.lower.data(),
                    mx.upper.data(), mx.objective.data(), mx.rowLower.data(), mx.rowUpper.data());
    Clp_setOptimizationDirection(m, -1.0);
    Clp_setMaximumSeconds(m, seconds);
    // The primal simplex from the current timetable (a values pass): on these
    // packing programs it takes a fraction of the dual simplex's iterations,
    // and its optimum is often whole, which proves the count at once.
    Clp_setColSolution(m, start.data());
    Clp_primal(m, 1);
    if (!Clp_isProvenOptimal(m)) return out;
    out.solved = true;
    out.most = static_cast<int>(std::floor(Clp_objectiveValue(m) + 1e-6));
    const double* x = Clp_primalColumnSolution(m);
    if (x) out.linear.assign(x, x + mx.ncols);
    if (x && integral(x, mx.ncols)) {
        out.proven = true;
        for (int c = 0; c < mx.ncols; ++c) out.values.push_back(std::round(x[c]));
    }
    return out;
}

// Branch and bound from the part's current timetable; the count only falls
// below the relaxation's bound.
void branch(const PartMatrix& mx, const std::vector<double>& start, double seconds, PartResult& r) {
    std::unique_ptr<Cbc_Model, void (*)(Cbc_Model*)> model(Cbc_newModel(), Cbc_deleteModel);
    Cbc_Model* m = model.get();
    Cbc_loadProblem(m, mx.ncols, mx.nrows, mx.start.data(), mx.index.data(), mx.ones.data(), mx.lower.data(),
                    mx.upper.data(), mx.objective.data(), mx.rowLower.data(), mx.rowUpper.data());
    for (int c = 0; c < mx.ncols; ++c) Cbc_setInteger(m, c);
    // The linear bound as a cut: the solver's root bound is whole at once,
    // so that one lesson of gap closes as soon as the cut can be tightened.
    std::vector<int> all(mx.ncols);
    std::iota(all.begin(), all.end(), 0);
    const std::vector<double> coefficients(mx.ncols, 1.0);
    Cbc_addRow(m, "linear bound", mx.ncols, all.data(), coefficients.data(), 'L', r.most);
    Cbc_setObjSense(m, -1.0);
    Cbc_setLogLevel(m, 0);
    Cbc_setMaximumSeconds(m, seconds);
    Cbc_setParameter(m, "timeMode", "elapsed");
    // The solver's preprocessing stays on: with the cut it finds the clique
    // structure of the slot rows (a class, a teacher, a course's day) and
    // proves the generated schools' one-lesson gaps within a second or two,
    // where without it branching takes many seconds.
    // Counts are whole numbers: an incumbent within one lesson of the bound is optimal.
    Cbc_setAllowableGap(m, 0.999);
    std::vector<int> columns;
    std::vector<double> ones;
    for (int c = 0; c < mx.ncols; ++c)
        if (start[c] > 0.5) {
            columns.push_back(c);
            ones.push_back(1.0);
        }
    if (!columns.empty()) Cbc_setMIPStartI(m, static_cast<int>(columns.size()), columns.data(), ones.data());
    Cbc_solve(m);
    if (Cbc_isProvenOptimal(m)) {
        r.most = std::min(r.most, static_cast<int>(std::floor(Cbc_getObjValue(m) + 1e-6)));
        r.proven = true;
        if (const double* x = Cbc_bestSolution(m); x && Cbc_getNumCols(m) == mx.ncols)
            for (int c = 0; c < mx.ncols; ++c) r.values.push_back(std::round(x[c]));
        return;
    }
    // The bound may come in the solver's minimising sense.
    const double bound = std::fabs(Cbc_getBestPossibleObjValue(m));
    if (std::isfinite(bound)) r.most = std::min(r.most, static_cast<int>(std::floor(bound + 1e-6)));
}

// The guide (per part the proven timetable, else the linear values) and,
// when every part is proven, the whole timetable.
void readTimetables(const FloorProblem& problem, const std::vector<FloorPart>& parts,
                    const std::vector<PartResult>& results, FloorSolution& out) {
    bool proven = true;
    std::vector<double> values(problem.columns.size(), 0.0);
    out.guide.assign(problem.columns.size(), 0.0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        proven = proven && results[i].proven;
        const std::vector<double>& own = results[i].proven ? results[i].values : results[i].linear;
        for (std::size_t c = 0; c < parts[i].columns.size() && c < own.size(); ++c) {
            out.guide[parts[i].columns[c]] = own[c];
            if (results[i].proven) values[parts[i].columns[c]] = own[c];
        }
    }
    out.linearProven = proven;
    int most = 0;
    for (const PartResult& r : results) most += r.most;
    out.linearAtLeast = std::max(0, problem.lessons - most);
    if (proven) out.values = std::move(values);
}

}  // namespace

bool FloorSolverAvailable() { return true; }

namespace {

// When branch and bound runs on a part the linear stage left open.
enum class Branching { Never, WhenTimeAllows, Always };

FloorSolution solve(const FloorProblem& problem, double seconds, Branching branching, std::stop_token stop) {
    FloorSolution out;
    const Clock::time_point began = Clock::now();
    auto left = [&] { return seconds - std::chrono::duration<double>(Clock::now() - began).count(); };
    const std::vector<FloorPart> parts = SplitFloorProblem(problem);
    std::vector<PartResult> results(parts.size());
    std::vector<std::vector<double>> starts(parts.size());
    std::vector<PartMatrix> matrices(parts.size());
    // First every part's bound: a part whose lessons all stand already needs
    // no solver; the others get their linear relaxation.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        PartResult& r = results[i];
        std::vector<double>& start = starts[i];
        std::vector<int> groups;
        for (const int c : parts[i].columns) {
            start.push_back(problem.start[c]);
            groups.push_back(problem.columns[c].group);
        }
        std::sort(groups.begin(), groups.end());
        groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
        int lessons = 0;
        for (const int g : groups) lessons += problem.groups[g].need;
        // The current timetable counts as a solution only when it keeps every
        // row (a lesson the run left above a maximum may break one).
        const bool keeps = std::all_of(parts[i].rows.begin(), parts[i].rows.end(), [&](int row) {
            double sum = 0;
            for (const int c : problem.rows[row].columns) sum += problem.start[c];
            return sum <= problem.rows[row].upper + 1e-9;
        });
        const int current =
            keeps ? static_cast<int>(std::count_if(start.begin(), start.end(), [](double v) { return v > 0.5; })) : -1;
        if (current >= lessons) {
            r = {true, lessons, true, start, {}};
            continue;
        }
        matrices[i] = matrixOf(problem, parts[i]);
        // Every part gets its linear bound whatever the clock says: the search
        // reads it, so it must not depend on the machine's load.
        r = solveRelaxation(matrices[i], start, std::max(left(), seconds));
        if (!r.solved) {
            out.floor.status = CompletionFloor::Status::Failed;
            out.floor.seconds = seconds - left();
            return out;
        }
        // The current timetable reaches the bound: the bound is the optimum.
        if (!r.proven && current >= r.most) r = {true, r.most, true, start, {}};
    }
    // The search reads only what the linear stage gives, so that its result
    // does not depend on how far branching got within the time.
    readTimetables(problem, parts, results, out);
    // Then branch and bound on the parts left open, while time allows.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!results[i].proven) open.push_back(i);
    for (std::size_t k = 0; k < open.size() && !stop.stop_requested(); ++k) {
        const std::size_t i = open[k];
        if (branching == Branching::WhenTimeAllows && left() >= kBranchSeconds)
            branch(matrices[i], starts[i], left(), results[i]);
        // Each open part its share of the time left.
        else if (branching == Branching::Always && left() > 0)
            branch(matrices[i], starts[i], left() / static_cast<double>(open.size() - k), results[i]);
    }
    int most = 0;
    bool proven = true;
    for (const PartResult& r : results) {
        most += r.most;
        proven = proven && r.proven;
    }
    out.floor.seconds = seconds - left();
    out.floor.status = proven ? CompletionFloor::Status::Optimal : CompletionFloor::Status::Bound;
    out.floor.atLeast = std::max(0, problem.lessons - most);
    return out;
}

}  // namespace

FloorSolution SolveFloor(const FloorProblem& problem, double seconds, std::stop_token stop) {
    return solve(problem, seconds, Branching::WhenTimeAllows, std::move(stop));
}

FloorSolution LinearFloor(const FloorProblem& problem, double seconds) {
    return solve(problem, seconds, Branching::Never, {});
}

FloorSolution ProveFloor(const FloorProblem& problem, double seconds, std::stop_token stop) {
    return solve(problem, seconds, Branching::Always, std::move(stop));
}

}  // namespace kestrin
