/*
 * Runs the completion search over a TimetableView whose moves go into a journal, so any attempt is
 * undone by rolling back to a mark taken before it. Each round of run lets every pending lesson,
 * in shuffled order, try a chain through tryTop, chain and tryPlace. A chain takes a free slot, or
 * removes up to two lessons in the way and places them again recursively; keepsRules then rechecks
 * every lesson it touched. A round that places nothing tries reduceRelaxed, then a tabu walk.
 * inChain_, protectedUntil_ and tabu_ are indexed by lesson id, and iteration_ is the clock
 * against which tabu and protection expire.
 */
#include "scheduler/completion_search.h"

#include "rules/slot_check.h"

#include <algorithm>

namespace kestrin {

namespace {

// How deep a chain pushes lessons on: one level more while relaxing, where
// the lessons a chain may relax open more ways.
constexpr int kStrictDepth = 3;
// kBranches is indexed by remaining depth, so it needs kMaxDepth + 1 entries; at depth 0 a pushed
// lesson may only take a free slot.
constexpr int kMaxDepth = kStrictDepth + 1;
// Chains tried through occupied slots, by remaining depth (0 tries none).
constexpr int kBranches[kMaxDepth + 1] = {0, 4, 8, 16, 16};
constexpr int kWalkMoves = 4;
constexpr int kTabuTenure = 12;
constexpr int kWalksBeforeRestart = 3;
// The clock and stop token are read only once every this many steps, keeping each effort check
// cheap.
constexpr int kClockEvery = 64;

}  // namespace

// The per-lesson vectors are sized once, to the lessons the view holds now; seeding from the
// limits makes a run repeat for the same seed.
CompletionSearch::CompletionSearch(TimetableView& view, SearchLimits limits, std::stop_token stop, Progress progress)
    : v_(view), limits_(limits), stop_(std::move(stop)), progress_(std::move(progress)) {
    random_.seed(limits_.seed);
    start_ = std::chrono::steady_clock::now();
    inChain_.assign(v_.lessons.size(), 0);
    protectedUntil_.assign(v_.lessons.size(), 0);
    tabu_.assign(v_.lessons.size(), {});
}

void CompletionSearch::preferSlots(const CourseHours* entry, std::vector<std::pair<int, int>> slots) {
    std::vector<char>& flags = preferred_[entry];
    flags.assign(static_cast<std::size_t>(kGridRows) * kGridCols, 0);
    for (const auto& [day, period] : slots) flags[static_cast<std::size_t>(day) * kGridCols + period] = 1;
}

// Once a limit or a stop is recorded it stays set, so every later call returns true at once; steps
// counts rule checks.
bool CompletionSearch::outOfEffort() {
    if (stats_.timeLimitHit || stats_.stopped || stats_.steps >= limits_.effort) return true;
    if (stats_.steps % kClockEvery == 0) {
        if (stop_.stop_requested()) stats_.stopped = true;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
        if (spent.count() > limits_.safetySeconds) stats_.timeLimitHit = true;
    }
    return stats_.timeLimitHit || stats_.stopped;
}

std::vector<int> CompletionSearch::pendingIds() {
    std::vector<int> ids;
    for (int id = 0; id < static_cast<int>(v_.lessons.size()); ++id)
        if (v_.lessons[id].day == 0 && v_.lessons[id].movable) ids.push_back(id);
    // A shuffle of the run's own generator (Fisher–Yates).
    for (int i = static_cast<int>(ids.size()) - 1; i > 0; --i) std::swap(ids[i], ids[random_.next() % (i + 1)]);
    return ids;
}

std::vector<CompletionSearch::Candidate> CompletionSearch::candidates(int id, int depth) {
    const ViewLesson& l = v_.lessons[id];
    const SchoolClass& c = v_.classOf(l);
    const Teacher& t = v_.teacherOf(l);
    // Negative quality modes clamp to 0, so course-never slots, whose grade is negative, are never
    // candidates, relaxed or not.
    const int strictGrade = std::max(v_.rules().qualityMode, 0);
    const int minGrade = mayRelax() && top_ >= Relaxation::WorstGrade ? 0 : strictGrade;
    const std::vector<char>* preferred = nullptr;
    if (!preferred_.empty())
        if (const auto it = preferred_.find(l.entry); it != preferred_.end()) preferred = &it->second;
    std::vector<Candidate> out;
    out.reserve(static_cast<std::size_t>(v_.model().info.daysPerWeek) * (l.lastPeriod - l.firstPeriod + 1));
    for (int d = 1; d <= v_.model().info.daysPerWeek; ++d)
        for (int p = l.firstPeriod; p <= l.lastPeriod; ++p) {
            if (c.slotState.at(d, p) < 1 || t.slotState.at(d, p) < 1) continue;
            const int grade = SlotGradeAt(*l.entry, d, p);
            if (grade < minGrade) continue;
            const TabuSlot& tabu = tabu_[id];
            if (tabu.day == d && tabu.period == p && tabu.until > iteration_) continue;
            const int cb = v_.classAt(l.cls, d, p), tb = v_.teacherAt(l.teacher, d, p);
            if (cb == kSlotHeld || tb == kSlotHeld) continue;
            Candidate k{d, p, {-1, -1}, 0, 0};
            bool blocked = false;
            for (const int b : {cb, tb}) {
                // A lesson filling both the class and the teacher cell is one blocker, not two;
                // negative values hold no lesson.
                if (b < 0 || (k.count == 1 && k.blockers[0] == b)) continue;
                const ViewLesson& bl = v_.lessons[b];
                // A fixed lesson, one already in this chain, or one protected after a swap cannot
                // be pushed, so the slot is dropped.
                if (!bl.movable || inChain_[b] || protectedUntil_[b] > iteration_) blocked = true;
                k.blockers[k.count++] = b;
            }
            if (blocked || (k.count > 0 && depth == 0)) continue;
            const bool first = preferred && (*preferred)[static_cast<std::size_t>(d) * kGridCols + p];
            // Fewer lessons in the way first, then slots of the strict grade,
            // then the slots the floor's timetable gives.
            k.key = ((k.count * 2 + (grade < strictGrade ? 1 : 0)) * 2 + (first ? 0 : 1)) * 65536 + random_.next();
            out.push_back(k);
        }
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    return out;
}

// The strict rules first; where they refuse, the relaxed ones if the chain may still relax.
bool CompletionSearch::fitsHere(int id, int day, int period, Relaxation& level) {
    // Each fits call counts a step; level is None when the strict rules held and top_ when the
    // relaxed ones were needed.
    std::string_view reason;
    ++stats_.steps;
    level = Relaxation::None;
    if (v_.fits(id, day, period, reason)) return true;
    if (!mayRelax()) return false;
    ++stats_.steps;
    level = top_;
    return v_.fits(id, day, period, reason, top_);
}

bool CompletionSearch::tryPlace(int id, int depth) {
    int branches = 0;
    // Free slots that fail do not use up the branch limit; only slots with lessons in the way
    // count toward kBranches[depth].
    for (const Candidate& k : candidates(id, depth)) {
        if (outOfEffort()) return false;
        Relaxation level = Relaxation::None;
        if (k.count == 0) {
            if (fitsHere(id, k.day, k.period, level)) {
                v_.place(id, k.day, k.period, level);
                return true;
            }
            continue;
        }
        if (branches++ >= kBranches[depth]) break;
        const std::size_t mark = v_.mark();
        // The blockers leave before the fit test, so the lesson is tested against emptied cells.
        // Marking them inChain_ stops them being pushed again in this chain.
        for (int i = 0; i < k.count; ++i) {
            inChain_[k.blockers[i]] = 1;
            chainIds_.push_back(k.blockers[i]);
            v_.remove(k.blockers[i]);
        }
        if (fitsHere(id, k.day, k.period, level)) {
            v_.place(id, k.day, k.period, level);
            bool all = true;
            // Each blocker is placed again one level shallower; the first failure stops the loop,
            // and the rollback to the mark undoes every placement made under it.
            for (int i = 0; i < k.count && all; ++i) all = tryPlace(k.blockers[i], depth - 1);
            if (all) return true;
        }
        v_.rollback(mark);
    }
    return false;
}

// Each journal step from the mark is rechecked against the timetable as it stands now, because
// later moves around a lesson can break a rule that held when it was placed. Concentration is
// retested on both the day left and the day entered.
bool CompletionSearch::keepsRules(std::size_t mark) {
    const auto& steps = v_.journal();
    for (std::size_t i = mark; i < steps.size(); ++i) {
        const auto& s = steps[i];
        const ViewLesson& l = v_.lessons[s.id];
        if (s.toDay != 0 && l.day == s.toDay && l.period == s.toPeriod && !v_.stands(s.id)) return false;
        for (const int day : {s.fromDay, s.toDay})
            if (day != 0 && !v_.dayKeepsConcentration(l.cls, *l.entry, day)) return false;
    }
    return true;
}

bool CompletionSearch::tryTop(int id) {
    chainMayRelax_ = false;
    if (chain(id)) return true;
    if (top_ == Relaxation::None || outOfEffort()) return false;
    // The chain places one lesson: it may leave one relaxed lesson more, and
    // as many more as the search is below its budget.
    chainMayRelax_ = true;
    // E.g. 2 relaxed and 10 pending at the start, 7 pending now and beyond 0 give 2 + 10 - 6 = 6,
    // so a lesson may be relaxed while fewer than 6 stand relaxed.
    relaxAllowance_ = relaxedAtStart_ + pendingAtStart_ - (v_.pendingCount() - 1) + beyond_;
    const bool placed = chain(id);
    chainMayRelax_ = false;
    return placed;
}

bool CompletionSearch::chain(int id) {
    const std::size_t mark = v_.mark();
    // The lesson is marked first so no branch of its own chain can push it; inChain_ is cleared
    // for every chain lesson whether or not the chain holds.
    inChain_[id] = 1;
    chainIds_.push_back(id);
    bool ok = tryPlace(id, top_ == Relaxation::None ? kStrictDepth : kMaxDepth) && keepsRules(mark);
    if (!ok) v_.rollback(mark);
    for (const int c : chainIds_) inChain_[c] = 0;
    chainIds_.clear();
    return ok;
}

// Only candidates with exactly `blockers` lessons in the way are used, and the fit is strict. The
// removed lessons stay pending, so a swap of one keeps the pending count and a swap of two raises
// it by one.
bool CompletionSearch::swapIn(int id, int blockers) {
    for (const Candidate& k : candidates(id, 1)) {
        if (outOfEffort()) return false;
        if (k.count != blockers) continue;
        int from[2][2] = {};
        const std::size_t mark = v_.mark();
        for (int i = 0; i < k.count; ++i) {
            from[i][0] = v_.lessons[k.blockers[i]].day;
            from[i][1] = v_.lessons[k.blockers[i]].period;
            v_.remove(k.blockers[i]);
        }
        ++stats_.steps;
        std::string_view reason;
        if (v_.fits(id, k.day, k.period, reason)) {
            v_.place(id, k.day, k.period);
            if (keepsRules(mark)) {
                for (int i = 0; i < k.count; ++i)
                    tabu_[k.blockers[i]] = {from[i][0], from[i][1], iteration_ + kTabuTenure};
                protectedUntil_[id] = iteration_ + kTabuTenure;
                return true;
            }
        }
        v_.rollback(mark);
    }
    return false;
}

// Frees a slot for the pending lesson without placing it: a lesson in the way moves to another
// free slot that keeps the strict rules. rollback(mark + 1) undoes only that placement, leaving
// the blocker removed for its next target.
bool CompletionSearch::relocateBlocker(int id) {
    for (const Candidate& k : candidates(id, 1)) {
        for (int i = 0; i < k.count; ++i) {
            if (outOfEffort()) return false;
            const int b = k.blockers[i];
            const ViewLesson& bl = v_.lessons[b];
            const int fromDay = bl.day, fromPeriod = bl.period;
            const std::size_t mark = v_.mark();
            v_.remove(b);
            for (const Candidate& to : candidates(b, 0)) {
                if (to.day == fromDay && to.period == fromPeriod) continue;
                ++stats_.steps;
                std::string_view reason;
                if (!v_.fits(b, to.day, to.period, reason)) continue;
                v_.place(b, to.day, to.period);
                if (keepsRules(mark)) {
                    tabu_[b] = {fromDay, fromPeriod, iteration_ + kTabuTenure};
                    return true;
                }
                v_.rollback(mark + 1);
            }
            v_.rollback(mark);
        }
    }
    return false;
}

int CompletionSearch::walk(int moves) {
    int made = 0;
    for (int i = 0; i < moves && !outOfEffort(); ++i) {
        // Each move advances iteration_, which ages tabu slots and protection; made counts moves
        // where any of the three kinds succeeded.
        ++iteration_;
        const std::vector<int> ids = pendingIds();
        bool moved = false;
        for (std::size_t k = 0; !moved && k < ids.size(); ++k) moved = swapIn(ids[k], 1);
        // No swap with a pending lesson: a lesson in the way of one moves to
        // another free slot, or, last, a pending lesson takes a slot of two
        // (one more pending for a while; the best timetable is kept apart).
        for (std::size_t k = 0; !moved && k < ids.size(); ++k) moved = relocateBlocker(ids[k]);
        for (std::size_t k = 0; !moved && k < ids.size(); ++k) moved = swapIn(ids[k], 2);
        made += moved ? 1 : 0;
    }
    return made;
}

int CompletionSearch::reduceRelaxed() {
    int strict = 0;
    // With chainMayRelax_ off every placement is strict; a failed chain is rolled back past the
    // removal, so the lesson returns to its old slot.
    chainMayRelax_ = false;
    for (int id = 0; id < static_cast<int>(v_.lessons.size()) && !outOfEffort(); ++id) {
        if (v_.lessons[id].relaxed == Relaxation::None || v_.lessons[id].day == 0) continue;
        const std::size_t mark = v_.mark();
        v_.remove(id);
        if (chain(id))
            ++strict;
        else
            v_.rollback(mark);
    }
    return strict;
}

int CompletionSearch::lightenRelaxed() {
    int lighter = 0;
    const Relaxation top = top_;
    for (int id = 0; id < static_cast<int>(v_.lessons.size()) && !outOfEffort(); ++id) {
        const Relaxation was = v_.lessons[id].relaxed;
        if (was <= Relaxation::WorstGrade || v_.lessons[id].day == 0) continue;
        for (const Relaxation level : kRelaxationLadder) {
            // Rungs are tried lightest first, stopping below the lesson's own; the first that
            // places it ends its tries, and top_ is restored after all lessons.
            if (level >= was) break;
            const std::size_t mark = v_.mark();
            v_.remove(id);
            // The chain may relax as many lessons as stand relaxed now, this one included.
            top_ = level;
            chainMayRelax_ = true;
            relaxAllowance_ = v_.relaxedCount() + 1;
            const bool placed = chain(id);
            chainMayRelax_ = false;
            if (placed) {
                ++lighter;
                break;
            }
            v_.rollback(mark);
        }
    }
    top_ = top;
    return lighter;
}

void CompletionSearch::run(Relaxation top, int beyond) {
    top_ = top;
    beyond_ = beyond;
    pendingAtStart_ = v_.pendingCount();
    relaxedAtStart_ = v_.relaxedCount();
    // best is a journal mark, so rolling back to it undoes every move after it, walks included.
    std::size_t best = v_.mark();
    int bestPending = v_.pendingCount();
    int walksWithoutGain = 0;
    while (!outOfEffort() && v_.pendingCount() > limits_.target) {
        bool placedAny = false;
        for (const int id : pendingIds()) {
            if (outOfEffort()) break;
            if (tryTop(id)) placedAny = true;
        }
        // A new best needs fewer pending lessons, no overfull class and the relax budget kept;
        // walksWithoutGain resets only here.
        if (v_.pendingCount() < bestPending && v_.overfullClasses() == 0 && withinRelaxBudget()) {
            best = v_.mark();
            bestPending = v_.pendingCount();
            walksWithoutGain = 0;
            if (progress_) progress_(bestPending);
        }
        if (placedAny) continue;
        // Relaxed lessons that can stand strictly again give room for more.
        if (top != Relaxation::None && reduceRelaxed() > 0) continue;
        // After more than kWalksBeforeRestart rounds without a new best, the view returns to the
        // best timetable before the next walk.
        if (++walksWithoutGain > kWalksBeforeRestart) {
            v_.rollback(best);
            walksWithoutGain = 0;
        }
        // The search ends when a walk makes no move at all.
        if (walk(kWalkMoves) == 0) break;
    }
    // The strict search keeps where its walks led when that is as good (a
    // new start for the next search); relaxing ends at the best timetable it
    // found, so that relaxing on where no more can be placed changes nothing.
    if (top != Relaxation::None || v_.pendingCount() > bestPending || v_.overfullClasses() != 0 || !withinRelaxBudget())
        v_.rollback(best);
}

}  // namespace kestrin
