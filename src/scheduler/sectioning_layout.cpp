// The greedy layout and what both solvers share.
#include "scheduler/sectioning_layout.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>

namespace kestrin {

int Layout::teachingClasses() const {
    int n = 0;
    for (const auto& row : classes) n += std::accumulate(row.begin(), row.end(), 0);
    return n;
}

// Produces ordered sequences of distinct blocks, where position i is the block of the
// combination's i-th subject. Size 2 with 3 blocks gives 6 patterns: (0,1), (0,2), (1,0), (1,2),
// (2,0), (2,1). Size above blocks gives none, and size 0 gives one empty pattern.
std::vector<std::vector<int>> BlockPatterns(int size, int blocks) {
    std::vector<std::vector<int>> out;
    std::vector<int> current;
    std::vector<bool> used(blocks, false);
    // The lambda receives itself as `self` so that it can recurse.
    auto extend = [&](auto&& self) -> void {
        if (static_cast<int>(current.size()) == size) {
            out.push_back(current);
            return;
        }
        for (int b = 0; b < blocks; ++b) {
            if (used[b]) continue;
            used[b] = true;
            current.push_back(b);
            self(self);
            current.pop_back();
            used[b] = false;
        }
    };
    if (size <= blocks) extend(extend);
    return out;
}

std::vector<std::vector<int>> ComboPatterns(const LayoutCombo& combo, int blocks) {
    std::vector<std::vector<int>> out = BlockPatterns(static_cast<int>(combo.subjects.size()), blocks);
    // Drops every pattern that puts any subject in one of the combination's busy blocks.
    std::erase_if(out, [&](const std::vector<int>& pattern) {
        return std::any_of(pattern.begin(), pattern.end(), [&](int b) {
            return std::find(combo.busy.begin(), combo.busy.end(), b) != combo.busy.end();
        });
    });
    return out;
}

int LayoutProblem::lockedOf(int subject) const {
    int n = 0;
    for (int b = 0; b < blocks; ++b) n += lockedAt(subject, b);
    return n;
}

int LayoutProblem::lockedIn(int block) const {
    int n = 0;
    for (std::size_t s = 0; s < subjects.size(); ++s) n += lockedAt(static_cast<int>(s), block);
    return n;
}

namespace {

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// Ignores blocks: each subject with students needs ceil(students / maxSize) classes. With 95 and
// 40 students and a maximum of 45, that is 3 + 1 = 4. No layout can use fewer new classes.
int FewestClasses(const LayoutProblem& p) {
    std::vector<int> students(p.subjects.size(), 0);
    for (const auto& c : p.combos)
        for (const int s : c.subjects) students[s] += c.count;
    int n = 0;
    for (std::size_t s = 0; s < students.size(); ++s)
        if (students[s] > 0) n += ceilDiv(students[s], p.subjects[s].maxSize);
    return n;
}

namespace {

// The greedy's running state: students and teaching classes per subject
// and block.
class GreedyTry {
public:
    // inBlock_ and total_ start from the kept classes so limits count them, while classes_ holds
    // only new ones. The number of classes per subject and block always equals ceil(load /
    // maxSize).
    GreedyTry(const LayoutProblem& p, std::mt19937& rng)
        : p_(p),
          rng_(rng),
          load_(p.subjects.size(), std::vector<int>(p.blocks, 0)),
          classes_(p.subjects.size(), std::vector<int>(p.blocks, 0)),
          total_(p.subjects.size(), 0),
          inBlock_(p.blocks, 0) {
        for (const auto& c : p.combos) patterns_.push_back(ComboPatterns(c, p.blocks));
        for (int b = 0; b < p.blocks; ++b) inBlock_[b] = p.lockedIn(b);
        for (std::size_t s = 0; s < p.subjects.size(); ++s) total_[s] = p.lockedOf(static_cast<int>(s));
    }

    // Places every student; false when one finds no pattern within the limits.
    bool run() {
        // One entry per student. The shuffle varies the order between tries, and the stable sort
        // by subject count keeps that random order within each size.
        std::vector<int> order;
        for (std::size_t c = 0; c < p_.combos.size(); ++c)
            for (int i = 0; i < p_.combos[c].count; ++i) order.push_back(static_cast<int>(c));
        std::shuffle(order.begin(), order.end(), rng_);
        // Larger combinations are harder to fit: they go first.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return p_.combos[a].subjects.size() > p_.combos[b].subjects.size(); });
        counts_.assign(p_.combos.size(), std::vector<int>());
        for (std::size_t c = 0; c < p_.combos.size(); ++c) counts_[c].assign(patterns_[c].size(), 0);
        for (const int c : order)
            if (!placeOne(c)) return false;
        return repairSmallClasses();
    }

    // The layout's classes hold new teaching classes only, without the kept ones.
    Layout layout() const {
        Layout out;
        out.classes = classes_;
        out.spread.resize(p_.combos.size());
        for (std::size_t c = 0; c < p_.combos.size(); ++c)
            for (std::size_t k = 0; k < patterns_[c].size(); ++k)
                if (counts_[c][k] > 0) out.spread[c].push_back({patterns_[c][k], counts_[c][k]});
        return out;
    }

private:
    int classesFor(int s, int students) const { return ceilDiv(students, p_.subjects[s].maxSize); }

    // Extra teaching classes one more student of the combination causes
    // with this pattern, or -1 when a limit forbids it.
    int extraClasses(int c, const std::vector<int>& pattern, int delta) const {
        // For each subject, the extra classes are ceil((load + delta) / maxSize) minus current
        // classes. At load 45 with a maximum of 45, one more student needs 1 more class. roomUse
        // accumulates across the pattern's subjects, so two subjects opening classes in one block
        // share its room limit.
        int extra = 0;
        std::vector<int> roomUse = inBlock_;
        const auto& subjects = p_.combos[c].subjects;
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            const int s = subjects[i], b = pattern[i];
            const int more = classesFor(s, load_[s][b] + delta) - classes_[s][b];
            if (more <= 0) continue;
            const LayoutSubject& sub = p_.subjects[s];
            if (classes_[s][b] + p_.lockedAt(s, b) + more > sub.maxPerBlock || total_[s] + more > sub.maxClasses)
                return -1;
            roomUse[b] += more;
            if (p_.rooms > 0 && roomUse[b] > p_.rooms) return -1;
            extra += more;
        }
        return extra;
    }

    void apply(int c, int k, int delta) {
        const auto& subjects = p_.combos[c].subjects;
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            const int s = subjects[i], b = patterns_[c][k][i];
            load_[s][b] += delta;
            // An empty group has 0 classes. Otherwise classes are recomputed, and the difference
            // updates both the subject's total and the block's total, which keeps them consistent
            // for removals as well.
            const int now = load_[s][b] == 0 ? 0 : classesFor(s, load_[s][b]);
            total_[s] += now - classes_[s][b];
            inBlock_[b] += now - classes_[s][b];
            classes_[s][b] = now;
        }
        counts_[c][k] += delta;
    }

    // Room left in the teaching classes the pattern would use: prefer
    // filling open classes, then the emptier blocks.
    double fit(int c, int k) const {
        // Scores the number of the pattern's subjects whose block already has students, for
        // example 2 of 3 gives 2.
        double score = 0;
        const auto& subjects = p_.combos[c].subjects;
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            const int s = subjects[i], b = patterns_[c][k][i];
            score += load_[s][b] > 0 ? 1.0 : 0.0;
        }
        return score;
    }

    bool placeOne(int c) {
        int best = -1, bestExtra = std::numeric_limits<int>::max();
        double bestFit = -1;
        // The jitter stays below 1, so it never outweighs one more open subject in fit. It only
        // breaks ties between equal fits at random.
        std::uniform_real_distribution<double> jitter(0, 0.5);
        for (std::size_t k = 0; k < patterns_[c].size(); ++k) {
            const int extra = extraClasses(c, patterns_[c][k], 1);
            if (extra < 0) continue;
            const double f = fit(c, static_cast<int>(k)) + jitter(rng_);
            if (extra < bestExtra || (extra == bestExtra && f > bestFit)) {
                best = static_cast<int>(k);
                bestExtra = extra;
                bestFit = f;
            }
        }
        // Fails when every pattern breaks a limit; the whole try is then dropped.
        if (best < 0) return false;
        apply(c, best, 1);
        return true;
    }

    bool tooSmall(int s, int b) const {
        // With minSize 20 and maxSize 45, a load of 50 opens 2 classes that need 40 students, so
        // it is fine. A load of 10 opens 1 class and is too small.
        return load_[s][b] > 0 && load_[s][b] < p_.subjects[s].minSize * classes_[s][b];
    }

    // Moves students out of teaching classes below their minimum size.
    bool repairSmallClasses() {
        // Fails if each of the four rounds still finds a small group, even when the last round
        // fixed it.
        for (int round = 0; round < 4; ++round) {
            bool clean = true;
            for (std::size_t s = 0; s < p_.subjects.size(); ++s)
                for (int b = 0; b < p_.blocks; ++b)
                    if (tooSmall(static_cast<int>(s), b)) {
                        clean = false;
                        emptyGroup(static_cast<int>(s), b);
                    }
            if (clean) return true;
        }
        return false;
    }

    // Moves students out of the course's classes in the block until they
    // are large enough or empty.
    void emptyGroup(int s, int b) {
        // Moves students one at a time to another pattern in which this subject avoids block b.
        // Removing students can also drop a class: a load of 46 with maxSize 45 and minSize 30
        // needs 60, but at 45 only one class of 30 is needed. When a student fits nowhere, the
        // removal is undone and the group is left as it is.
        for (std::size_t c = 0; c < p_.combos.size(); ++c) {
            const auto& subjects = p_.combos[c].subjects;
            const auto at = std::find(subjects.begin(), subjects.end(), s);
            if (at == subjects.end()) continue;
            const std::size_t i = at - subjects.begin();
            for (std::size_t k = 0; k < patterns_[c].size(); ++k) {
                if (patterns_[c][k][i] != b) continue;
                while (counts_[c][k] > 0 && tooSmall(s, b)) {
                    apply(static_cast<int>(c), static_cast<int>(k), -1);
                    if (!moveElsewhere(static_cast<int>(c), i, b)) {
                        apply(static_cast<int>(c), static_cast<int>(k), 1);
                        return;
                    }
                }
            }
        }
    }

    bool moveElsewhere(int c, std::size_t i, int avoid) {
        // Picks the fewest extra classes, and on ties the first pattern, with no random choice.
        int best = -1, bestExtra = std::numeric_limits<int>::max();
        for (std::size_t k = 0; k < patterns_[c].size(); ++k) {
            if (patterns_[c][k][i] == avoid) continue;
            const int extra = extraClasses(c, patterns_[c][k], 1);
            if (extra >= 0 && extra < bestExtra) {
                best = static_cast<int>(k);
                bestExtra = extra;
            }
        }
        if (best < 0) return false;
        apply(c, best, 1);
        return true;
    }

    const LayoutProblem& p_;
    std::mt19937& rng_;
    std::vector<std::vector<std::vector<int>>> patterns_;
    std::vector<std::vector<int>> counts_;
    std::vector<std::vector<int>> load_, classes_;
    std::vector<int> total_, inBlock_;
};

}  // namespace

int LayoutLowerBound(const LayoutProblem& p) {
    int bound = 0;
    // A combination with students needs a distinct block for each subject besides its busy
    // entries, so n subjects and m busy entries give a bound of n + m.
    for (const auto& c : p.combos)
        if (c.count > 0) bound = std::max(bound, static_cast<int>(c.subjects.size() + c.busy.size()));
    int locked = 0;
    for (int b = 0; b < p.blocks; ++b) locked += p.lockedIn(b);
    // With limited rooms, all classes must fit: 14 classes (new plus kept) over 4 rooms need at
    // least 4 blocks.
    if (p.rooms > 0) bound = std::max(bound, ceilDiv(FewestClasses(p) + locked, p.rooms));
    return bound;
}

LayoutOutcome SolveLayoutGreedily(const LayoutProblem& p, std::uint32_t seed, LayoutDeadline deadline) {
    LayoutOutcome best;
    const int floor = FewestClasses(p);
    std::mt19937 rng(seed);
    // The first try always runs, whatever the deadline. The shared generator makes each try
    // differ, and a failed try is skipped.
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (attempt > 0 && std::chrono::steady_clock::now() > deadline) break;
        GreedyTry t(p, rng);
        if (!t.run()) continue;
        Layout l = t.layout();
        if (best.answer != LayoutAnswer::kFound || l.teachingClasses() < best.layout.teachingClasses()) {
            best.answer = LayoutAnswer::kFound;
            best.layout = std::move(l);
            // Reaching FewestClasses ends the search, since no layout has fewer new classes.
            if (best.layout.teachingClasses() == floor) break;
        }
    }
    return best;
}

}  // namespace kestrin
