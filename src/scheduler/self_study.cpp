/*
 * Places the early-reading and evening self-study lessons with the regular placement code. Each
 * public function fills a Band from the school's period counts and hands it to runBand. For every
 * class, runBand can reserve the periods outside the band and swaps each entry's weeklyHours with
 * the band's hours field, so the regular code places band hours. After placing and retrying, it
 * swaps the hours back and moves the class's pending lessons into the band's stash.
 */
#include "scheduler/self_study.h"

#include "model/cell_ops.h"
#include "scheduler/pending_retry.h"
#include "scheduler/placement.h"
#include "scheduler/run_marks.h"

#include <utility>

namespace kestrin {

namespace {

using Stash = std::array<std::string, kPendingSlots + 1>;

// One self-study band: which periods it opens, which hours it places and
// where its leftovers wait.
struct Band {
    int first = 0;  // the band's periods
    int last = 0;
    int closedFirst = 0;  // the periods closed while the band runs
    int closedLast = 0;
    bool closeOthers = false;
    bool reserveAfter = false;
    // Points at the CourseHours field holding this band's hours (earlyHours or eveningHours),
    // which is swapped into weeklyHours while the band runs.
    float CourseHours::*hours = nullptr;
    // Points at the SchoolClass field that receives the class's pending lessons once the band is
    // done.
    Stash SchoolClass::*stash = nullptr;
};

void swapHours(SchoolClass& c, float CourseHours::*hours) {
    // Applying the swap twice restores every entry, which is why runBand swaps again after placing
    // even when a stop was requested.
    c.forEachEntry([&](CourseHours& e) { std::swap(e.weeklyHours, e.*hours); });
}

// Places the band's lessons with the regular loop and its retries; a stop
// request ends the placing, never the restoring.
void runBand(SchedulingRun& run, const Band& band) {
    SchoolModel& m = run.model;
    for (SchoolClass& c : m.classes) {
        if (band.closeOthers) ReserveBand(c, band.closedFirst, band.closedLast);
        swapHours(c, band.hours);
        // The recount happens after the swap, so it sees the band's hours in weeklyHours.
        RecountPlaced(c, band.first, band.last);
    }
    run.reseed();
    bool stopped = false;
    for (SchoolClass& c : m.classes) {
        // The assignment inside the condition records the stop, so the retry loop and the pending
        // rounds below are skipped too.
        if ((stopped = run.stopRequested())) break;
        ScheduleRegularLessons(run, c);
    }
    for (SchoolClass& c : m.classes) {
        if (stopped || (stopped = run.stopRequested())) break;
        RetryPendingLessons(run, c);
    }
    // Keeps running pending rounds as long as each returns a positive number and no stop is
    // requested.
    while (!stopped && !(stopped = run.stopRequested()) && PendingRound(run) > 0) {}
    ReleaseRunMarks(run, false);
    for (SchoolClass& c : m.classes) {
        if (band.reserveAfter) ReserveBand(c, band.first, band.last);
        swapHours(c, band.hours);
        // The stash takes a copy of the pending slots, and then slots 1 through kPendingSlots are
        // cleared; index 0 is neither cleared nor treated specially.
        c.*band.stash = c.pending;
        for (int i = 1; i <= kPendingSlots; ++i) c.pending[i].clear();
    }
}

}  // namespace

void ScheduleEarlyPeriods(SchedulingRun& run) {
    const SchoolInfo& i = run.model.info;
    const int m = i.earlyPeriods;
    if (m < 1) return;
    Band band;
    band.first = 1;
    band.last = m;
    band.closedFirst = m + 1;
    band.closedLast = i.periodsPerDay;
    // Other periods are closed only for these period counts, e.g. 2 early periods in a 12-period
    // day reserve periods 3 to 12 while the band runs.
    band.closeOthers = m <= 14 && i.periodsPerDay <= 15;
    band.reserveAfter = m <= 15;
    band.hours = &CourseHours::earlyHours;
    band.stash = &SchoolClass::pendingCopy1;
    runBand(run, band);
}

void ScheduleEveningPeriods(SchedulingRun& run) {
    const SchoolInfo& i = run.model.info;
    if (i.eveningPeriods <= 0) return;
    const int dayEnd = i.periodsPerDay - i.eveningPeriods;
    Band band;
    // The evening band starts after the early, morning and afternoon periods; e.g. 1, 4 and 4 of
    // them in a 12-period day with 3 evening periods give periods 10 to 12, and periods 1 to 9 are
    // closed.
    band.first = i.earlyPeriods + i.morningPeriods + i.afternoonPeriods + 1;
    band.last = i.periodsPerDay;
    band.closedFirst = 1;
    band.closedLast = dayEnd;
    band.closeOthers = dayEnd <= 15;
    band.reserveAfter = band.first <= 15 && i.periodsPerDay <= 15;
    band.hours = &CourseHours::eveningHours;
    band.stash = &SchoolClass::pendingCopy2;
    runBand(run, band);
}

}  // namespace kestrin
