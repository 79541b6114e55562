#include "scheduler/completion.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "scheduler/completion_floor.h"
#include "scheduler/completion_hard_floor.h"
#include "scheduler/completion_reasons.h"
#include "scheduler/completion_search.h"
#include "scheduler/completion_start.h"

#include <algorithm>
#include <map>

namespace kestrin {

// The programs left open by the pass, kept for a proof after the result.
struct OpenProofs {
    FloorProblem floor;
    FloorProblem hard;
};

namespace {

constexpr int kSearchDone = 60;
constexpr int kFloorDone = 80;
constexpr int kRelaxDone = 95;
constexpr int kBeyondRounds = 16;
constexpr int kSolverStarts = 4;
constexpr int kLightenRounds = 4;
// The search before the floor's bound is known gets this share of the
// effort: enough for the schools that end at zero (no floor needed), little
// where the search would run on at the floor without knowing it.
constexpr int kFirstShare = 64;
// Each round of relaxing gets this share of the pass's effort: rounds that
// place nothing more run to their end, and most places go in the first rung.
constexpr int kRelaxShare = 8;

int schoolPending(const SchoolModel& m) {
    int n = 0;
    for (const SchoolClass& c : m.classes) n += PendingCount(c);
    return n;
}

// The rules a relaxed lesson breaks where it stands.
std::vector<Relaxation> relaxationsOf(TimetableView& v, const ViewLesson& l) {
    SchoolClass& c = v.classOf(l);
    Teacher& t = v.teacherOf(l);
    std::string classText = c.timetable.at(l.day, l.period), teacherText = t.timetable.at(l.day, l.period);
    c.timetable.clear(l.day, l.period);
    t.timetable.clear(l.day, l.period);
    std::vector<Relaxation> out =
        RelaxationsNeeded(v.model(), c, *l.entry, t, v.excluders[l.teacher], l.day, l.period, v.rules());
    c.timetable.put(l.day, l.period, std::move(classText));
    t.timetable.put(l.day, l.period, std::move(teacherText));
    return out;
}

// Lets the search try the slots the floor's solution gives each course first.
void preferFloorSlots(CompletionSearch& search, const FloorProblem& problem, const std::vector<double>& values) {
    std::map<const CourseHours*, std::vector<std::pair<int, int>>> slots;
    for (std::size_t k = 0; k < values.size() && k < problem.columns.size(); ++k)
        if (values[k] > 0.5) {
            const auto& col = problem.columns[k];
            slots[problem.groups[col.group].entry].emplace_back(col.day, col.period);
        }
    for (auto& [entry, list] : slots) search.preferSlots(entry, std::move(list));
}

class CompletionPass {
public:
    CompletionPass(SchoolModel& m, const CompletionSettings& s, const CompletionProgress& progress,
                   std::stop_token stop)
        : m_(m), s_(s), progress_(progress), stop_(std::move(stop)), v_(m, RulesOf(m)) {}

    CompletionResult run() {
        r_.pendingBefore = schoolPending(m_);
        r_.untouchedPending = r_.pendingBefore - v_.pendingCount();
        snapshot();
        report(0, Format("正在补排待排课（%d节）......", r_.pendingBefore));
        // A short search first: most schools end at zero there. Where lessons
        // are left, the floor's linear bound tells the rest of the search
        // where it may stop.
        const std::int64_t first = s_.effort / kFirstShare;
        search(Relaxation::None, first, s_.seed);
        if (v_.pendingCount() > 0 && !r_.stopped) {
            solveFloor();
            // Trying first the slots of the solver's timetable, where the
            // linear stage proved one.
            const bool hints = floorSolution_.linearProven && !floorSolution_.values.empty();
            search(Relaxation::None, s_.effort - first, s_.seed + 1, hints ? &floorProblem_ : nullptr,
                   hints ? floorSolution_.values : std::vector<double>{});
        }
        report(kSearchDone, Format("待排课还剩%d节", v_.pendingCount() + r_.untouchedPending));
        proveFloor();
        r_.pendingUnderRules = v_.pendingCount() + r_.untouchedPending;
        // Without relaxing, the hard floor says how far relaxing could go;
        // with it, only where the ladder leaves lessons (a timetable that
        // places all proves zero).
        if (v_.pendingCount() > 0 && !r_.stopped && !s_.relax) proveHardFloor();
        if (s_.relax && v_.pendingCount() > 0 && !r_.stopped) {
            for (const Relaxation step : kRelaxationLadder) {
                if (atHardFloor()) break;
                report(kFloorDone, Format("正在放宽条件：%s......", std::string(RelaxationText(step)).c_str()));
                search(step, s_.effort / kRelaxShare, s_.seed);
            }
            if (v_.pendingCount() > 0 && !r_.stopped) proveHardFloor();
            if (v_.pendingCount() == 0 && s_.hardFloorSeconds > 0)
                r_.hardFloor.status = CompletionFloor::Status::Optimal;
            relaxBeyondPlaced();
            // A timetable at the hard floor's bound proves it.
            if (r_.hardFloor.status == CompletionFloor::Status::Bound && v_.pendingCount() <= r_.hardFloor.atLeast)
                r_.hardFloor.status = CompletionFloor::Status::Optimal;
            fewestRelaxed();
        }
        report(kRelaxDone, "正在写入补排结果......");
        writeBack();
        r_.pendingAfter = schoolPending(m_);
        boundRelaxed();
        keepOpenProofs();
        return std::move(r_);
    }

private:
    void report(int percent, const std::string& text) {
        if (progress_) progress_(percent, text);
    }

    // With `hints`, the search tries first the slots that `values` (a
    // proven solution of that program) gives each course.
    void search(Relaxation top, std::int64_t effort, std::uint32_t seed, const FloorProblem* hints = nullptr,
                const std::vector<double>& values = {}, int beyond = 0) {
        SearchLimits limits{effort, s_.safetySeconds, seed, targetOf(top)};
        CompletionSearch search(v_, limits, stop_, [&](int pending) {
            report(top == Relaxation::None ? kSearchDone / 2 : kFloorDone,
                   Format("待排课还剩%d节", pending + r_.untouchedPending));
        });
        if (hints) preferFloorSlots(search, *hints, values);
        search.run(top, beyond);
        r_.steps += search.stats().steps;
        r_.timeLimitHit = r_.timeLimitHit || search.stats().timeLimitHit;
        r_.stopped = r_.stopped || search.stats().stopped;
    }

    // No search gets below a proven bound: under the rules the floor's
    // linear bound, while relaxing the hard floor once proven.
    int targetOf(Relaxation top) const {
        if (top == Relaxation::None) return floorSolved_ ? floorSolution_.linearAtLeast : 0;
        return r_.hardFloor.proven() ? r_.hardFloor.atLeast : 0;
    }

    // The floor's program on the timetable as it stands, and its linear bound.
    void solveFloor() {
        if (s_.floorSeconds <= 0 || !FloorSolverAvailable()) return;
        report(kSearchDone / 2, "正在计算这些排课条件下最少的待排节数......");
        floorProblem_ = BuildFloorProblem(v_);
        floorSolution_ = LinearFloor(floorProblem_, s_.floorSeconds);
        floorSolved_ = floorSolution_.floor.known();
    }

    void proveFloor() {
        if (s_.floorSeconds <= 0 || r_.stopped) return;
        if (v_.pendingCount() == 0) {  // nothing left: zero is the floor
            r_.floor.status = CompletionFloor::Status::Optimal;
            return;
        }
        if (!FloorSolverAvailable()) {
            r_.floor.status = CompletionFloor::Status::Unavailable;
            return;
        }
        // The program changes only where the search moved a lesson the run
        // had left against a rule; else the bound solved before it holds.
        FloorProblem now = BuildFloorProblem(v_);
        const bool same = floorSolved_ && SameProgram(now, floorProblem_);
        floorProblem_ = std::move(now);
        if (!same) {
            report(kSearchDone, "正在计算这些排课条件下最少的待排节数......");
            floorSolution_ = LinearFloor(floorProblem_, s_.floorSeconds);
            floorSolved_ = floorSolution_.floor.known();
        }
        const FloorSolution& solution = floorSolution_;
        r_.floor = solution.floor;
        // Where the search stopped above the floor, a second search starts
        // from the slots of the solver's timetable; only of a proven one, so
        // that the result does not depend on how far the solver got in time.
        if (solution.linearProven && !solution.values.empty() && v_.pendingCount() > solution.linearAtLeast &&
            !r_.stopped)
            search(Relaxation::None, s_.effort / 2, s_.seed + 1, &floorProblem_, solution.values);
        // Still above: the solver's timetable itself (or where it proved
        // nothing, the whole values of its linear bound), repaired where the
        // rules it leaves out refuse a lesson, as a start for a last search.
        for (int k = 0;
             k < kSolverStarts && v_.pendingCount() > solution.linearAtLeast && !r_.stopped && !solution.guide.empty();
             ++k)
            searchFromSolverTimetable(floorProblem_, solution.guide, s_.seed + 2 + k);
        // A timetable at the bound proves it; else, given the time, branch
        // and bound from where the searches ended (read by no search).
        if (r_.floor.known() && v_.pendingCount() <= r_.floor.atLeast) {
            r_.floor.status = CompletionFloor::Status::Optimal;
        } else {
            // From the timetable the searches reached, the incumbent of any branching.
            floorProblem_ = BuildFloorProblem(v_);
            if (s_.floorSeconds >= kBranchSeconds && !r_.stopped) {
                const double linear = r_.floor.seconds;
                r_.floor = SolveFloor(floorProblem_, s_.floorSeconds).floor;
                r_.floor.seconds += linear;
            }
        }
    }

    // A search from the solver's timetable, kept only when it ends with fewer lessons pending.
    void searchFromSolverTimetable(const FloorProblem& problem, const std::vector<double>& values, std::uint32_t seed) {
        const std::size_t mark = v_.mark();
        const int before = v_.pendingCount();
        if (!StartFromSolverTimetable(v_, problem, values)) return;
        // The starts share half a search's effort, the search from the
        // solver's slots the other half.
        search(Relaxation::None, s_.effort / (2 * kSolverStarts), seed);
        if (v_.pendingCount() >= before) v_.rollback(mark);
    }

    // Relaxing one lesson for each lesson it places left some pending: to
    // place them as asked, a few more lessons may stand relaxed, one more
    // at a time while that places lessons, twice as many when it does not.
    void relaxBeyondPlaced() {
        int beyond = 1;
        for (int round = 0; round < kBeyondRounds && !atHardFloor() && !r_.stopped; ++round) {
            const int before = v_.pendingCount();
            search(Relaxation::SoftRules, s_.effort / kRelaxShare, s_.seed + 3 + round, nullptr, {}, beyond);
            beyond = v_.pendingCount() < before ? 1 : beyond * 2;
        }
    }

    // No lesson left to place, or no more than the hard rules allow.
    bool atHardFloor() const {
        return v_.pendingCount() == 0 || (r_.hardFloor.proven() && v_.pendingCount() <= r_.hardFloor.atLeast);
    }

    // Relaxed lessons move to where they keep every rule, or to a lighter
    // rung, while that frees any; the pending count stays.
    void fewestRelaxed() {
        report(kFloorDone, "正在减少放宽条件的课......");
        SearchLimits limits{s_.effort / kRelaxShare, s_.safetySeconds, s_.seed + 5};
        CompletionSearch search(v_, limits, stop_);
        for (int round = 0; round < kLightenRounds && v_.relaxedCount() > 0; ++round)
            if (search.reduceRelaxed() + search.lightenRelaxed() == 0) break;
        r_.steps += search.stats().steps;
        r_.stopped = r_.stopped || search.stats().stopped;
    }

    // The hard rules alone: what relaxing may reach at best, and why it is not zero.
    void proveHardFloor() {
        if (s_.hardFloorSeconds <= 0) return;
        if (!FloorSolverAvailable()) {
            r_.hardFloor.status = CompletionFloor::Status::Unavailable;
            return;
        }
        report(kFloorDone, "正在计算只保留硬性条件时最少的待排节数......");
        hardProblem_ = BuildFloorProblem(v_, FloorRules::Hard, false);
        hardSolution_ = SolveFloor(hardProblem_, s_.hardFloorSeconds);
        r_.hardFloor = hardSolution_.floor;
        if (r_.hardFloor.known() && r_.hardFloor.atLeast > 0)
            r_.hardFloorCauses = HardFloorCauses(v_, hardProblem_, hardSolution_.values);
    }

    // Every lesson placed beyond the floor under the rules stands relaxed.
    void boundRelaxed() {
        if (!s_.relax || !r_.floor.known() || r_.pendingUnderRules == r_.untouchedPending) return;
        r_.fewestRelaxed.status = r_.floor.status;
        r_.fewestRelaxed.seconds = r_.floor.seconds;
        r_.fewestRelaxed.atLeast = std::max(0, r_.floor.atLeast - (r_.pendingAfter - r_.untouchedPending));
    }

    // The floors left as bounds, for a proof after the result is shown.
    void keepOpenProofs() {
        auto open = std::make_shared<OpenProofs>();
        if (r_.floor.status == CompletionFloor::Status::Bound) open->floor = std::move(floorProblem_);
        if (r_.hardFloor.status == CompletionFloor::Status::Bound) open->hard = std::move(hardProblem_);
        if (!open->floor.columns.empty() || !open->hard.columns.empty()) r_.openProofs = std::move(open);
    }

    void snapshot() {
        for (const SchoolClass& c : m_.classes) {
            pendingBefore_.push_back(c.pending);
            c.forEachEntry([&](const CourseHours& e) { placedBefore_[&e] = e.placed; });
        }
    }

    // Pending areas and counters follow the lessons; the change is recorded.
    void writeBack() {
        for (int id = 0; id < static_cast<int>(v_.lessons.size()); ++id) {
            ViewLesson& l = v_.lessons[id];
            SchoolClass& c = v_.classOf(l);
            const bool dayTime = m_.info.isRegularPeriod(l.firstPeriod);
            if (l.pendingSlot > 0 && l.day > 0) {
                c.pending[l.pendingSlot].clear();
                ++r_.placedLessons;
                if (dayTime && l.entry->placed < l.entry->weeklyHours) l.entry->placed += 1;
            } else if (l.startDay > 0 && l.day == 0) {
                AddPending(c, l.entry->teacher + ":" + l.entry->course);
                ++r_.displacedLessons;
                if (dayTime && l.entry->placed >= 1) l.entry->placed -= 1;
            } else if (l.startDay > 0 && (l.day != l.startDay || l.period != l.startPeriod)) {
                ++r_.movedLessons;
            }
            if (l.relaxed != Relaxation::None && l.day > 0)
                if (std::vector<Relaxation> rules = relaxationsOf(v_, l); !rules.empty())
                    r_.relaxed.push_back({c.name, l.entry->course, l.day, l.period, std::move(rules)});
        }
        for (int id = 0; id < static_cast<int>(v_.lessons.size()); ++id)
            if (v_.lessons[id].day == 0 && v_.lessons[id].movable) {
                const ViewLesson& l = v_.lessons[id];
                r_.reasons.push_back(
                    {v_.classOf(l).name, l.entry->teacher + ":" + l.entry->course, PendingLessonReason(v_, id)});
            }
        recordChange();
    }

    void recordChange() {
        CompletionChange& ch = r_.change;
        for (const auto& [key, before] : v_.classCellsBefore()) {
            const SchoolClass& c = *v_.classes[key.first];
            const int d = key.second / kGridCols, p = key.second % kGridCols;
            if (c.timetable.at(d, p) != before) ch.cells.push_back({false, c.name, d, p, before, c.timetable.at(d, p)});
        }
        for (const auto& [key, before] : v_.teacherCellsBefore()) {
            const Teacher& t = *v_.teachers[key.first];
            const int d = key.second / kGridCols, p = key.second % kGridCols;
            if (t.timetable.at(d, p) != before) ch.cells.push_back({true, t.name, d, p, before, t.timetable.at(d, p)});
        }
        int k = 0;
        for (const SchoolClass& c : m_.classes) {
            if (c.pending != pendingBefore_[k]) ch.pending.push_back({c.name, pendingBefore_[k], c.pending});
            ++k;
            c.forEachEntry([&](const CourseHours& e) {
                if (e.placed != placedBefore_[&e]) ch.placed.push_back({c.name, e.course, placedBefore_[&e], e.placed});
            });
        }
    }

    SchoolModel& m_;
    const CompletionSettings& s_;
    const CompletionProgress& progress_;
    std::stop_token stop_;
    TimetableView v_;
    CompletionResult r_;
    FloorProblem floorProblem_;
    FloorSolution floorSolution_;
    bool floorSolved_ = false;
    FloorProblem hardProblem_;
    FloorSolution hardSolution_;
    std::vector<std::array<std::string, kPendingSlots + 1>> pendingBefore_;
    std::map<const CourseHours*, float> placedBefore_;
};

void writeCell(TextGrid& grid, int day, int period, const std::string& text) {
    if (text.empty())
        grid.clear(day, period);
    else
        grid.put(day, period, text);
}

}  // namespace

namespace {

// The floor under the rules and the strict search's gap to it (`taken`: the
// lessons the pass took that it left pending under the rules).
std::string FloorLine(const CompletionFloor& floor, int taken) {
    if (floor.proven())
        return Format("在这些排课条件下至少有%d节课无法排入（已证明的最优值，用时%.1f秒），与补排结果相差%d节",
                      floor.atLeast, floor.seconds, taken - floor.atLeast);
    return Format(
        "在这些排课条件下至少有%d节课无法排入（求解器在时限内给出的下界，未证明最优，用时%.1f秒），"
        "与补排结果相差至多%d节",
        floor.atLeast, floor.seconds, taken - floor.atLeast);
}

std::string HardFloorLine(const CompletionFloor& hard) {
    return Format("只保留硬性条件时至少有%d节课无法排入（%s，用时%.1f秒）", hard.atLeast,
                  hard.proven() ? "已证明的最优值" : "求解器在时限内给出的下界", hard.seconds);
}

std::string FewestRelaxedLine(const CompletionFloor& fewest, int relaxed) {
    std::string line = Format("排入同样多的课至少要放宽%d节（%s），本次放宽%d节", fewest.atLeast,
                              fewest.proven() ? "已证明" : "求解器在时限内给出的下界", relaxed);
    if (fewest.proven() && relaxed <= fewest.atLeast) line += "，已是最少";
    return line;
}

}  // namespace

CompletionResult CompleteTimetable(SchoolModel& m, const CompletionSettings& settings,
                                   const CompletionProgress& progress, std::stop_token stop) {
    return CompletionPass(m, settings, progress, std::move(stop)).run();
}

void ApplyCompletionChange(SchoolModel& m, const CompletionChange& change, bool after) {
    for (const CellChange& cell : change.cells) {
        const std::string& text = after ? cell.after : cell.before;
        if (cell.teacherCell) {
            if (Teacher* t = m.FindTeacher(cell.owner)) writeCell(t->timetable, cell.day, cell.period, text);
        } else if (SchoolClass* c = m.FindClass(cell.owner)) {
            writeCell(c->timetable, cell.day, cell.period, text);
        }
    }
    for (const PendingAreaChange& p : change.pending)
        if (SchoolClass* c = m.FindClass(p.className)) c->pending = after ? p.after : p.before;
    for (const PlacedCountChange& p : change.placed)
        if (SchoolClass* c = m.FindClass(p.className))
            if (CourseHours* e = FindCourseHours(*c, p.course)) e->placed = after ? p.after : p.before;
}

std::vector<std::string> CompletionSummary(const CompletionResult& r) {
    std::vector<std::string> lines;
    std::string first = Format("补排结束：放入%d节待排课，调动%d节已排的课", r.placedLessons, r.movedLessons);
    if (r.displacedLessons > 0) first += Format("，%d节已排的课移入待排课", r.displacedLessons);
    lines.push_back(first);
    lines.push_back(Format("待排课：补排前%d节，补排后%d节", r.pendingBefore, r.pendingAfter));
    // The floor holds for the rules unrelaxed: the gap is the strict search's.
    const int takenPending = r.pendingUnderRules - r.untouchedPending;
    switch (r.floor.status) {
        case CompletionFloor::Status::Optimal:
        case CompletionFloor::Status::Bound: lines.push_back(FloorLine(r.floor, takenPending)); break;
        case CompletionFloor::Status::Unavailable:
            lines.push_back("最少待排节数：本程序构建时没有整数规划求解器，无法计算");
            break;
        case CompletionFloor::Status::Failed: lines.push_back("最少待排节数：求解器在时限内没有得出结果"); break;
        case CompletionFloor::Status::NotRun: break;
    }
    if (r.untouchedPending > 0)
        lines.push_back(Format("另有%d节待排课是单双周、合班、同步课或锁定教师的课，不参与补排", r.untouchedPending));
    if (r.timeLimitHit) lines.push_back("补排达到时间上限后停止");
    if (r.stopped) lines.push_back("补排被中途停止，已保留停止前的结果");
    // A bound of zero says nothing.
    if (r.hardFloor.proven() || (r.hardFloor.known() && r.hardFloor.atLeast > 0)) {
        lines.push_back(HardFloorLine(r.hardFloor));
        for (const std::string& cause : r.hardFloorCauses) lines.push_back("    原因：" + cause);
    }
    if (!r.relaxed.empty()) {
        lines.push_back(Format("放宽条件前待排课%d节，放宽条件排入%d节，其中放宽了条件的课%d节：", r.pendingUnderRules,
                               r.pendingUnderRules - r.pendingAfter, static_cast<int>(r.relaxed.size())));
        if (const int beyond = static_cast<int>(r.relaxed.size()) - (r.pendingUnderRules - r.pendingAfter); beyond > 0)
            lines.push_back(Format("（为排入其余的课，放宽条件的课比放宽条件排入的课多%d节）", beyond));
        if (r.fewestRelaxed.known())
            lines.push_back(FewestRelaxedLine(r.fewestRelaxed, static_cast<int>(r.relaxed.size())));
        for (const RelaxedLesson& x : r.relaxed) {
            std::string rules;
            for (const Relaxation rule : x.rules)
                rules += (rules.empty() ? "" : "、") + std::string(RelaxationText(rule));
            lines.push_back(Format("    班级：%s 课程：%s %s第%d节（%s）", x.className.c_str(), x.course.c_str(),
                                   std::string(kDayNames[x.day]).c_str(), x.period, rules.c_str()));
        }
    }
    for (const PendingReason& reason : r.reasons)
        lines.push_back(
            Format("未能排入 班级：%s %s：%s", reason.className.c_str(), reason.lesson.c_str(), reason.reason.c_str()));
    return lines;
}

std::string ProveAfterResult(const CompletionResult& r, double seconds, std::stop_token stop) {
    if (!r.openProofs || seconds <= 0) return {};
    const OpenProofs& open = *r.openProofs;
    // The floor under the rules first (it bounds the relaxed lessons too);
    // the hard floor gets the time it leaves.
    double left = seconds;
    std::vector<std::string> parts;
    if (!open.floor.columns.empty()) {
        CompletionFloor floor = ProveFloor(open.floor, left, stop).floor;
        left -= floor.seconds;
        if (!floor.known()) floor = r.floor;
        floor.atLeast = std::max(floor.atLeast, r.floor.atLeast);  // the stronger of the two bounds
        const int taken = r.pendingUnderRules - r.untouchedPending;
        parts.push_back(FloorLine(floor, taken));
        if (!r.relaxed.empty()) {
            CompletionFloor fewest = floor;
            fewest.atLeast = std::max(0, floor.atLeast - (r.pendingAfter - r.untouchedPending));
            parts.push_back(FewestRelaxedLine(fewest, static_cast<int>(r.relaxed.size())));
        }
    }
    if (!open.hard.columns.empty() && left > 0 && !stop.stop_requested()) {
        CompletionFloor hard = ProveFloor(open.hard, left, stop).floor;
        if (!hard.known()) hard = r.hardFloor;
        hard.atLeast = std::max(hard.atLeast, r.hardFloor.atLeast);
        parts.push_back(HardFloorLine(hard));
    }
    std::string line = "补排结果之后的证明：";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "；" : "") + parts[i];
    return line;
}

std::unique_ptr<WorkerCommand> MakeCompletionCommand(CompletionSettings settings,
                                                     std::shared_ptr<CompletionResult> result) {
    return MakeWorkerCommand(
        kPercentScale, [settings, result](SchoolModel& m, ProgressSink& sink, std::stop_token stop) {
            CompletionResult r = CompleteTimetable(
                m, settings, [&sink](int percent, const std::string& text) { sink.post(percent, text); }, stop);
            const std::vector<std::string> lines = CompletionSummary(r);
            if (result) *result = std::move(r);
            sink.post(kPercentScale, lines.front());
        });
}

}  // namespace kestrin
