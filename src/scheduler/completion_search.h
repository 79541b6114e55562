// The search of the completion pass: each pending lesson looks for a slot,
// and where every slot is taken it pushes the lessons in its way on to other
// slots (an ejection chain of limited depth and breadth). A chain is kept
// only when it places the lesson and every lesson it touched still keeps the
// rules; otherwise it is rolled back. When no chain helps, a short tabu walk
// swaps a pending lesson with a placed one (pending count unchanged) to
// reach new ground, or else moves a lesson in a pending lesson's way to
// another free slot, or lets a pending lesson take the slot of two; the
// walk's lessons may not return at once. Walks that lead nowhere are rolled
// back to the best timetable found, which is where the search ends (the
// pending count of the result never rises). Random choices come from
// the seeded generator and the effort is counted in rule checks, so the same
// timetable and seed always give the same result.
#pragma once

#include "scheduler/completion_view.h"
#include "scheduler/run_state.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <unordered_map>
#include <vector>

namespace kestrin {

struct SearchLimits {
    std::int64_t effort = 200000;  // rule checks at most
    double safetySeconds = 120;    // a safety net only; reported when it triggers
    std::uint32_t seed = 1;
    // The search ends once no more than this many lessons are pending (a
    // proven bound: no timetable gets below it).
    int target = 0;
};

struct SearchStats {
    std::int64_t steps = 0;
    bool timeLimitHit = false;
    bool stopped = false;
};

class CompletionSearch {
public:
    using Progress = std::function<void(int pending)>;
    CompletionSearch(TimetableView& view, SearchLimits limits, std::stop_token stop = {}, Progress progress = {});

    // Places what it can under the strict rules. With a relaxation, a chain
    // that places a pending lesson may in addition stand one of its lessons
    // (the pending one or one it moves) under the rules relaxed that far, so
    // that there are never more relaxed lessons than lessons placed since the
    // search began (`beyond` more when asked); lessons relaxed before may
    // move and stand strictly again.
    void run(Relaxation top = Relaxation::None, int beyond = 0);
    // Moves relaxed lessons, one chain each, to where they keep every rule;
    // returns how many stand strictly now.
    int reduceRelaxed();
    // Moves relaxed lessons, one chain each, to where they break only a
    // lighter rung of the ladder; returns how many did.
    int lightenRelaxed();
    // Puts these slots first when the lesson's entry looks for a slot.
    void preferSlots(const CourseHours* entry, std::vector<std::pair<int, int>> slots);
    const SearchStats& stats() const { return stats_; }

private:
    struct Candidate {
        int day, period;
        int blockers[2];
        int count;
        int key;
    };
    bool outOfEffort();
    // Whether the next placement of the chain may stand under relaxed rules.
    bool mayRelax() const { return chainMayRelax_ && v_.relaxedCount() < relaxAllowance_; }
    // No more relaxed lessons than lessons placed since the search began.
    bool withinRelaxBudget() const {
        return v_.relaxedCount() - relaxedAtStart_ <= pendingAtStart_ - v_.pendingCount() + beyond_;
    }
    bool chain(int id);
    bool fitsHere(int id, int day, int period, Relaxation& level);
    std::vector<int> pendingIds();
    bool tryTop(int id);
    bool tryPlace(int id, int depth);
    std::vector<Candidate> candidates(int id, int depth);
    bool keepsRules(std::size_t mark);
    int walk(int moves);
    // The pending lesson takes a slot held by `blockers` lessons, which go pending.
    bool swapIn(int id, int blockers);
    bool relocateBlocker(int id);

    TimetableView& v_;
    SearchLimits limits_;
    std::stop_token stop_;
    Progress progress_;
    SearchStats stats_;
    RunRandom random_;
    std::chrono::steady_clock::time_point start_;
    std::vector<char> inChain_;
    std::vector<int> chainIds_;
    std::vector<int> protectedUntil_;
    struct TabuSlot {
        int day = 0, period = 0, until = 0;
    };
    std::vector<TabuSlot> tabu_;
    int iteration_ = 0;
    Relaxation top_ = Relaxation::None;
    bool chainMayRelax_ = false;
    int relaxAllowance_ = 0;  // relaxed lessons the current chain may reach
    int beyond_ = 0;          // relaxed lessons allowed beyond those placed
    int pendingAtStart_ = 0;
    int relaxedAtStart_ = 0;
    // Per entry, a flag per slot (day * kGridCols + period) the floor's timetable gives it.
    std::unordered_map<const CourseHours*, std::vector<char>> preferred_;
};

}  // namespace kestrin
