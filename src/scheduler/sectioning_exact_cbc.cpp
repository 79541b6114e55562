// The layout as an integer program solved by CBC: per subject and block the
// number of teaching classes, per combination and pattern the number of
// students; fewest teaching classes. Infeasibility proves that the blocks
// do not suffice.
#include "scheduler/sectioning_layout.h"

#include <coin/Cbc_C_Interface.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace kestrin {

namespace {

constexpr double kInf = 1e30;  // what the solver takes for no bound

// Stores the matrix column by column, which is the form Cbc_loadProblem takes; column() and row()
// return the index of what they add.
struct Program {
    std::vector<double> lower, upper, objective;
    std::vector<std::vector<std::pair<int, double>>> columns;  // per column: (row, value)
    std::vector<double> rowLower, rowUpper;

    int column(double lo, double hi, double cost) {
        lower.push_back(lo);
        upper.push_back(hi);
        objective.push_back(cost);
        columns.emplace_back();
        return static_cast<int>(columns.size()) - 1;
    }
    int row(double lo, double hi) {
        rowLower.push_back(lo);
        rowUpper.push_back(hi);
        return static_cast<int>(rowLower.size()) - 1;
    }
    void set(int r, int c, double v) { columns[c].emplace_back(r, v); }
};

// classVar holds the column for new teaching classes per subject and block. patterns[c][k][i] is
// the block of combination c's i-th subject under pattern k, and patternVar holds the column for
// its number of students.
struct Indexes {
    std::vector<std::vector<int>> classVar;               // [s][b]
    std::vector<std::vector<std::vector<int>>> patterns;  // [combo][k] blocks
    std::vector<std::vector<int>> patternVar;             // [combo][k]
};

Indexes build(const LayoutProblem& p, Program& prog) {
    Indexes ix;
    const int S = static_cast<int>(p.subjects.size()), B = p.blocks;
    // Each class column costs 1, so the objective counts new teaching classes. Its upper bound is
    // maxPerBlock less the kept classes in that block, never below 0.
    ix.classVar.assign(S, std::vector<int>(B, -1));
    for (int s = 0; s < S; ++s)
        for (int b = 0; b < B; ++b)
            ix.classVar[s][b] = prog.column(0, std::max(0, p.subjects[s].maxPerBlock - p.lockedAt(s, b)), 1.0);
    // Capacity rows per subject and block: students − max·k ≤ 0 ≤ students − min·k.
    std::vector<std::vector<int>> upperRow(S, std::vector<int>(B)), lowerRow(S, std::vector<int>(B));
    for (int s = 0; s < S; ++s)
        for (int b = 0; b < B; ++b) {
            // Pattern columns add their students with +1 into both rows; the class column enters
            // with −maxSize and −minSize.
            upperRow[s][b] = prog.row(-kInf, 0);
            prog.set(upperRow[s][b], ix.classVar[s][b], -p.subjects[s].maxSize);
            lowerRow[s][b] = prog.row(0, kInf);
            prog.set(lowerRow[s][b], ix.classVar[s][b], -p.subjects[s].minSize);
        }
    // Teaching classes of a course: at least its students over the maximum
    // size (which the relaxation would not see), at most its teachers' count.
    std::vector<int> students(S, 0);
    for (const auto& combo : p.combos)
        for (const int s : combo.subjects) students[s] += combo.count;
    for (int s = 0; s < S; ++s) {
        // A ceiling division: 95 students with at most 45 per class need 3 classes. The upper
        // bound subtracts kept classes from the course's maximum.
        const int fewest = (students[s] + p.subjects[s].maxSize - 1) / p.subjects[s].maxSize;
        const int r = prog.row(fewest, p.subjects[s].maxClasses - p.lockedOf(s));
        for (int b = 0; b < B; ++b) prog.set(r, ix.classVar[s][b], 1);
    }
    if (p.rooms > 0)
        for (int b = 0; b < B; ++b) {
            // This row is added only when rooms are limited: new classes in a block may use only
            // the rooms kept classes leave.
            const int r = prog.row(-kInf, p.rooms - p.lockedIn(b));
            for (int s = 0; s < S; ++s) prog.set(r, ix.classVar[s][b], 1);
        }
    for (const auto& combo : p.combos) {
        ix.patterns.push_back(ComboPatterns(combo, B));
        ix.patternVar.emplace_back();
        // This equality forces every student of the combination into exactly one pattern. A
        // combination with students but no allowed pattern has an empty row and makes the program
        // infeasible.
        const int all = prog.row(combo.count, combo.count);
        for (const auto& pattern : ix.patterns.back()) {
            const int v = prog.column(0, combo.count, 0);
            ix.patternVar.back().push_back(v);
            prog.set(all, v, 1);
            for (std::size_t i = 0; i < combo.subjects.size(); ++i) {
                prog.set(upperRow[combo.subjects[i]][pattern[i]], v, 1);
                prog.set(lowerRow[combo.subjects[i]][pattern[i]], v, 1);
            }
        }
    }
    return ix;
}

Layout layoutOf(const LayoutProblem& p, const Indexes& ix, const double* x) {
    Layout l;
    l.classes.assign(p.subjects.size(), std::vector<int>(p.blocks, 0));
    for (std::size_t s = 0; s < p.subjects.size(); ++s)
        for (int b = 0; b < p.blocks; ++b) l.classes[s][b] = static_cast<int>(std::lround(x[ix.classVar[s][b]]));
    l.spread.resize(p.combos.size());
    for (std::size_t c = 0; c < p.combos.size(); ++c)
        for (std::size_t k = 0; k < ix.patterns[c].size(); ++k)
            if (const int n = static_cast<int>(std::lround(x[ix.patternVar[c][k]])); n > 0)
                l.spread[c].push_back({ix.patterns[c][k], n});
    return l;
}

// Whether the rounded solution keeps every limit (the solver's answer is
// not taken on trust).
bool keepsLimits(const LayoutProblem& p, const Layout& l) {
    // Recomputes each subject's load per block, then checks two things: every combination is fully
    // placed, and every load fits between k·minSize and k·maxSize.
    std::vector<std::vector<int>> load(p.subjects.size(), std::vector<int>(p.blocks, 0));
    for (std::size_t c = 0; c < p.combos.size(); ++c) {
        int n = 0;
        for (const auto& pat : l.spread[c]) {
            n += pat.count;
            for (std::size_t i = 0; i < pat.blockOf.size(); ++i)
                load[p.combos[c].subjects[i]][pat.blockOf[i]] += pat.count;
        }
        if (n != p.combos[c].count) return false;
    }
    for (std::size_t s = 0; s < p.subjects.size(); ++s)
        for (int b = 0; b < p.blocks; ++b) {
            const int k = l.classes[s][b];
            if (load[s][b] > k * p.subjects[s].maxSize || load[s][b] < k * p.subjects[s].minSize) return false;
        }
    return true;
}

// The columns and values of a known layout, to start the search from.
void startFrom(const LayoutProblem& p, const Indexes& ix, const Layout& start, std::vector<int>& columns,
               std::vector<double>& values) {
    // Gives a value to every column. A pattern's value is the sum of the start's counts with that
    // exact block vector, and patterns the start does not use get 0.
    for (std::size_t s = 0; s < p.subjects.size(); ++s)
        for (int b = 0; b < p.blocks; ++b) {
            columns.push_back(ix.classVar[s][b]);
            values.push_back(start.classes[s][b]);
        }
    for (std::size_t c = 0; c < p.combos.size(); ++c)
        for (std::size_t k = 0; k < ix.patterns[c].size(); ++k) {
            int n = 0;
            for (const auto& pattern : start.spread[c])
                if (pattern.blockOf == ix.patterns[c][k]) n += pattern.count;
            columns.push_back(ix.patternVar[c][k]);
            values.push_back(n);
        }
}

}  // namespace

bool ExactLayoutAvailable() { return true; }

LayoutOutcome SolveLayoutExactly(const LayoutProblem& p, LayoutDeadline deadline, const Layout* known) {
    LayoutOutcome out;
    const double seconds = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    // With 0.05 s or less left, returns without an answer and without building the program.
    if (seconds <= 0.05) return out;
    Program prog;
    const Indexes ix = build(p, prog);
    const int ncols = static_cast<int>(prog.columns.size());
    // Compressed-column form: start[c] is where column c's entries begin in index/value, and the
    // last entry closes the final column.
    std::vector<CoinBigIndex> start{0};
    std::vector<int> index;
    std::vector<double> value;
    for (const auto& col : prog.columns) {
        for (const auto& [r, v] : col) {
            index.push_back(r);
            value.push_back(v);
        }
        start.push_back(static_cast<CoinBigIndex>(index.size()));
    }
    // The deleter frees the model on every return path.
    std::unique_ptr<Cbc_Model, void (*)(Cbc_Model*)> model(Cbc_newModel(), Cbc_deleteModel);
    Cbc_Model* m = model.get();
    Cbc_loadProblem(m, ncols, static_cast<int>(prog.rowLower.size()), start.data(), index.data(), value.data(),
                    prog.lower.data(), prog.upper.data(), prog.objective.data(), prog.rowLower.data(),
                    prog.rowUpper.data());
    for (int c = 0; c < ncols; ++c) Cbc_setInteger(m, c);
    Cbc_setObjSense(m, 1.0);
    Cbc_setLogLevel(m, 0);
    Cbc_setMaximumSeconds(m, seconds);
    // Measures the time limit as elapsed time, which matches the steady-clock deadline.
    Cbc_setParameter(m, "timeMode", "elapsed");
    // The objective is a whole count, so a solution within less than 1 of the bound cannot be
    // improved, and the search may stop there.
    Cbc_setAllowableGap(m, 0.999);  // the count of classes is whole
    std::vector<int> startColumns;
    std::vector<double> startValues;
    if (known) {
        startFrom(p, ix, *known, startColumns, startValues);
        Cbc_setMIPStartI(m, static_cast<int>(startColumns.size()), startColumns.data(), startValues.data());
    }
    Cbc_solve(m);
    // Proven infeasibility means no layout exists with this many blocks.
    if (Cbc_isProvenInfeasible(m)) {
        out.answer = LayoutAnswer::kInfeasible;
        return out;
    }
    const double* x = Cbc_bestSolution(m);
    // No solution yet, for example when time runs out, leaves the outcome without an answer.
    if (!x || Cbc_getNumCols(m) != ncols) return out;
    Layout l = layoutOf(p, ix, x);
    if (!keepsLimits(p, l)) return out;
    out.answer = LayoutAnswer::kFound;
    out.layout = std::move(l);
    return out;
}

}  // namespace kestrin
