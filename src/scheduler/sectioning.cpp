// Sectioning a grade: subjects and their limits, unmet requests, one layout
// per lesson length, then the teaching classes with students, teachers and
// rooms (sectioning_classes.cpp).
#include "scheduler/sectioning.h"

#include "scheduler/sectioning_build.h"
#include "scheduler/sectioning_layout.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace kestrin {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How many blocks beyond the bound are tried before a group gives up.
constexpr int kExtraBlocksTried = 6;
// Patterns over all combinations up to which the integer program is tried.
constexpr std::size_t kMostExactPatterns = 40000;

std::string subjectName(const ElectiveSetting& s) { return s.course + std::string(LevelText(s.level)); }

// Builds one sectioning outcome from the model's electives. subjects_ is the shared index that
// every step resolves course and level through. covered_ records, for each student and subject,
// the block a kept class already gives that student. out_ collects kept and built teaching
// classes, the unmet requests and the group results.
class Sectioner {
public:
    // The deadline is fixed here, so every lesson-length group and every block count draws on one
    // time budget.
    Sectioner(const SchoolModel& model, const SectioningOptions& options)
        : e_(model.electives), options_(options), deadline_(SteadyClock::now() + toDuration(options.seconds)) {}

    // The order is required. Subjects must exist before anything looks them up. covered_ must be
    // filled before requests are collected, so covered requests are skipped. Students are trimmed
    // before groups are planned. Lesson lengths run in ascending order. out_ is moved out, so run
    // is called once.
    SectioningOutcome run() {
        indexSubjects();
        keepLockedClasses();
        collectRequests();
        limitSubjects();
        for (const int hours : lessonLengths()) sectionGroup(hours);
        return std::move(out_);
    }

private:
    // duration_cast truncates any fraction finer than the steady clock's tick.
    static SteadyClock::duration toDuration(double seconds) {
        return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
    }

    // Every course and level with a setting is a subject.
    void indexSubjects() {
        // A second setting for the same course and level is ignored; only the first one becomes a
        // subject.
        for (const auto& s : e_.settings) {
            if (subjectOf(s.course, s.level) >= 0) continue;
            SubjectPlan plan;
            plan.setting = &s;
            // The quota adds up the classes of each teacher who has a name and a positive class
            // count.
            for (const auto& q : s.teachers)
                if (!q.teacher.empty() && q.classes > 0) {
                    plan.quota += q.classes;
                    ++plan.teachers;
                }
            subjects_.push_back(std::move(plan));
        }
    }

    int subjectOf(std::string_view course, ElectiveLevel level) const {
        for (std::size_t i = 0; i < subjects_.size(); ++i)
            if (subjects_[i].setting->course == course && subjects_[i].setting->level == level)
                return static_cast<int>(i);
        // The search is linear; -1 means the course and level have no setting.
        return -1;
    }

    // Locked teaching classes, and those a student is pinned to, stay with
    // their block, teacher, room and students; a pinned student joins the
    // class and leaves the other kept classes of its course.
    void keepLockedClasses() {
        std::set<std::string> pinned;
        for (const auto& p : e_.pins) pinned.insert(p.teachingClass);
        std::vector<std::pair<int, TeachingClass>> kept;
        for (const auto& t : e_.teachingClasses) {
            const int s = subjectOf(t.course, t.level);
            // A class is kept only when its subject exists and it already has a block.
            if (s >= 0 && !t.block.empty() && (t.locked || pinned.count(t.name))) kept.emplace_back(s, t);
        }
        // Each pin moves its student into the pinned class and out of every other kept class of
        // the same subject. Erasing before pushing leaves no duplicate in the pinned class. With
        // several pins of one student for one subject, the last pin decides.
        for (const auto& p : e_.pins) {
            const auto target =
                std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.second.name == p.teachingClass; });
            if (target == kept.end()) continue;
            for (auto& [s, t] : kept) {
                if (s != target->first) continue;
                std::erase(t.students, p.student);
                if (t.name == p.teachingClass) t.students.push_back(p.student);
            }
        }
        for (auto& [s, t] : kept) {
            // If a student sits in two kept classes of one subject, the later class's block is the
            // one recorded.
            for (const auto& id : t.students) covered_[{id, s}] = t.block;
            // The stored index is taken before push_back, so it points at this class in
            // out_.teachingClasses.
            subjects_[s].locked.push_back(static_cast<int>(out_.teachingClasses.size()));
            out_.teachingClasses.push_back(std::move(t));
        }
    }

    void collectRequests() {
        for (const auto& st : e_.students)
            for (const auto& r : st.requests) {
                // Requests with no level are skipped without an unmet entry.
                if (r.level == ElectiveLevel::kNone) continue;
                const int s = subjectOf(r.course, r.level);
                if (s < 0) {
                    unmet(st.id, r, "没有“" + r.course + std::string(LevelText(r.level)) + "”的开班设置");
                    continue;
                }
                // A request that a kept class already covers is neither placed again nor reported
                // as unmet.
                if (covered_.count({st.id, s})) continue;
                subjects_[s].students.push_back(&st);
            }
    }

    void unmet(const std::string& id, const ElectiveRequest& r, std::string reason) {
        out_.unmet.push_back({id, r, std::move(reason)});
    }

    // Keeps the first `keep` students in request order and reports the rest as unmet; a keep of 0
    // drops them all.
    void dropStudents(SubjectPlan& plan, std::size_t keep, const std::string& reason) {
        const ElectiveRequest r{plan.setting->course, plan.setting->level};
        for (std::size_t i = keep; i < plan.students.size(); ++i) unmet(plan.students[i]->id, r, reason);
        plan.students.resize(keep);
    }

    // Students a subject cannot take: no teacher, too few for one class,
    // more than its teachers' classes hold.
    void limitSubjects() {
        for (auto& plan : subjects_) {
            const ElectiveSetting& s = *plan.setting;
            const int n = static_cast<int>(plan.students.size());
            // open is the number of classes still free for new students once locked classes take
            // their share of the quota.
            const int open = plan.quota - static_cast<int>(plan.locked.size());
            const int minSize = std::max(1, s.minSize), maxSize = std::max(minSize, s.maxSize);
            // Only the first failing check applies. Students of kept classes are not in n.
            if (n == 0) continue;
            if (s.hours <= 0) {
                dropStudents(plan, 0, "“" + subjectName(s) + "”的周课时为0");
            } else if (open <= 0) {
                dropStudents(plan, 0, "没有可以任教“" + subjectName(s) + "”的教师");
            } else if (n < minSize) {
                dropStudents(plan, 0,
                             "选“" + subjectName(s) + "”的学生只有" + std::to_string(n) + "人，不足开班下限" +
                                 std::to_string(minSize) + "人");
            } else if (const int most = std::min(open, n / minSize); most * maxSize < n) {
                dropStudents(plan, static_cast<std::size_t>(most) * static_cast<std::size_t>(maxSize),
                             "“" + subjectName(s) + "”最多能开" + std::to_string(most) + "个教学班，每班至多" +
                                 std::to_string(maxSize) + "人，已经满了");
            }
        }
    }

    std::vector<int> lessonLengths() const {
        std::set<int> hours;
        for (const auto& plan : subjects_)
            if (!plan.students.empty() || !plan.locked.empty()) hours.insert(plan.setting->hours);
        return {hours.begin(), hours.end()};
    }

    void sectionGroup(int hours) {
        GroupPlan group = planGroup(hours);
        BlockGroupOutcome result;
        result.hours = hours;
        // The start is the layout's lower bound or the number of locked blocks, whichever is
        // larger.
        result.bound = std::max(LayoutLowerBound(group.problem), static_cast<int>(group.lockedBlocks.size()));
        LayoutOutcome found;
        const int last = result.bound + kExtraBlocksTried;
        for (int b = result.bound; b <= last && found.answer != LayoutAnswer::kFound; ++b) {
            group.setBlocks(b);
            found = solve(group.problem, result);
            // Only a proven infeasible count raises the bound; an unknown one leaves it where it
            // is. For example, with a start of 4, 4 infeasible, 5 unknown and 6 found, the bound
            // is 5, the blocks are 6 and the result is not proven.
            if (found.answer == LayoutAnswer::kInfeasible) result.bound = b + 1;
        }
        if (found.answer != LayoutAnswer::kFound) {
            // Every student of the group goes unmet, but classes kept by keepLockedClasses stay in
            // the outcome.
            for (const int s : group.subjects)
                dropStudents(subjects_[s], 0, "无法在" + std::to_string(last) + "个时段内排开");
            return;
        }
        result.blocks = group.problem.blocks;
        result.proven = result.blocks == result.bound;
        BuildTeachingClasses(group, found.layout, subjects_, out_);
        out_.groups.push_back(result);
    }

    // The greedy first, briefly; the integer program then improves its
    // layout (or proves the blocks too few when the greedy found none).
    LayoutOutcome solve(const LayoutProblem& problem, BlockGroupOutcome& result) {
        // result is reused across block counts, so the flag is reset on each attempt.
        result.exact = false;
        const auto now = SteadyClock::now();
        // Once the deadline has passed, the remaining time clamps to zero instead of going
        // negative.
        const auto left = std::max(deadline_ - now, SteadyClock::duration::zero());
        // The greedy pass gets a quarter of the remaining time.
        LayoutOutcome greedy = SolveLayoutGreedily(problem, options_.seed, now + left / 4);
        // A greedy layout with the fewest possible classes cannot be improved, so the exact
        // program is skipped.
        const bool best =
            greedy.answer == LayoutAnswer::kFound && greedy.layout.teachingClasses() == FewestClasses(problem);
        if (best || !options_.exact || !ExactLayoutAvailable() || exactTooLarge(problem)) {
            if (greedy.answer == LayoutAnswer::kFound || !options_.exact || !ExactLayoutAvailable()) return greedy;
            // This point is reached only when exact solving is on and available but the problem is
            // too large and the greedy found nothing; a second seed then gets all the time left.
            return SolveLayoutGreedily(problem, options_.seed + 1, deadline_);
        }
        // The exact program gets half of what remains, leaving the rest for later block counts and
        // groups.
        const auto share = SteadyClock::now() + (deadline_ - SteadyClock::now()) / 2;
        const Layout* start = greedy.answer == LayoutAnswer::kFound ? &greedy.layout : nullptr;
        LayoutOutcome exact = SolveLayoutExactly(problem, share, start);
        if (exact.answer == LayoutAnswer::kFound) result.exact = true;
        // Found or infeasible from the exact program wins; unknown falls back to the greedy
        // outcome, found or not.
        if (exact.answer != LayoutAnswer::kUnknown) return exact;
        return greedy;
    }

    // The size depends on problem.blocks, so the check is repeated for every block count.
    static bool exactTooLarge(const LayoutProblem& problem) {
        std::size_t patterns = 0;
        for (const auto& c : problem.combos) patterns += ComboPatterns(c, problem.blocks).size();
        return patterns > kMostExactPatterns;
    }

    GroupPlan planGroup(int hours) {
        GroupPlan g;
        g.hours = hours;
        for (std::size_t s = 0; s < subjects_.size(); ++s)
            if (subjects_[s].setting->hours == hours &&
                (!subjects_[s].students.empty() || !subjects_[s].locked.empty()))
                g.subjects.push_back(static_cast<int>(s));
        std::set<std::string> rooms;
        for (const int s : g.subjects) {
            const SubjectPlan& plan = subjects_[s];
            const int minSize = std::max(1, plan.setting->minSize);
            // problem.subjects follows g.subjects in the same order, so local subject i means
            // subjects_[g.subjects[i]].
            g.problem.subjects.push_back(
                {minSize, std::max(minSize, plan.setting->maxSize), plan.quota, plan.teachers});
            rooms.insert(plan.setting->rooms.begin(), plan.setting->rooms.end());
            for (const int t : plan.locked) g.blockIndex(out_.teachingClasses[t].block);
        }
        // Rooms count distinct names across the group's subjects, so a room shared by two subjects
        // counts once.
        g.problem.rooms = static_cast<int>(rooms.size());
        // Students of the group by the subjects they still need and the
        // blocks their locked classes hold.
        std::map<std::string, std::vector<int>> busyOf;
        for (const auto& [key, block] : covered_) {
            const auto& [id, s] = key;
            // Only kept classes of subjects with this lesson length make a student busy in this
            // group's blocks.
            if (subjects_[s].setting->hours == hours) busyOf[id].push_back(g.blockIndex(block));
        }
        // Students with the same needed subjects and the same busy blocks share one combination.
        // Sorting busy keeps the order of covered_ from splitting a combination. Students who only
        // have kept classes and need nothing here get no combination.
        std::map<std::pair<std::vector<int>, std::vector<int>>, int> comboOf;
        std::map<std::string, std::vector<int>> needs;
        std::map<std::string, const Student*> byId;
        for (std::size_t i = 0; i < g.subjects.size(); ++i)
            for (const Student* st : subjects_[g.subjects[i]].students) {
                needs[st->id].push_back(static_cast<int>(i));
                byId[st->id] = st;
            }
        for (const auto& [id, local] : needs) {
            std::vector<int> busy = busyOf[id];
            std::sort(busy.begin(), busy.end());
            const auto key = std::make_pair(local, busy);
            auto [it, added] = comboOf.emplace(key, static_cast<int>(g.problem.combos.size()));
            if (added) {
                g.problem.combos.push_back({local, busy, 0});
                g.members.emplace_back();
            }
            ++g.problem.combos[it->second].count;
            g.members[it->second].push_back(byId[id]);
        }
        for (std::size_t i = 0; i < g.subjects.size(); ++i)
            for (const int t : subjects_[g.subjects[i]].locked)
                g.lockedClasses.push_back({static_cast<int>(i), g.blockIndex(out_.teachingClasses[t].block)});
        return g;
    }

    const Electives& e_;
    SectioningOptions options_;
    SteadyClock::time_point deadline_;
    std::vector<SubjectPlan> subjects_;
    std::map<std::pair<std::string, int>, std::string> covered_;  // (student, subject) → block of a kept class
    SectioningOutcome out_;
};

}  // namespace

int SectioningOutcome::blockHours() const {
    int n = 0;
    // Lessons a week over all groups: for example, two groups of 2 hours × 3 blocks and 1 hour × 4
    // blocks give 10.
    for (const auto& g : groups) n += g.hours * g.blocks;
    return n;
}

int SectioningOutcome::boundHours() const {
    int n = 0;
    for (const auto& g : groups) n += g.hours * g.bound;
    return n;
}

bool SectioningOutcome::proven() const {
    // With no groups this is true, because all_of holds on an empty range.
    return std::all_of(groups.begin(), groups.end(), [](const BlockGroupOutcome& g) { return g.proven; });
}

SectioningOutcome SectionStudents(const SchoolModel& model, const SectioningOptions& options) {
    return Sectioner(model, options).run();
}

void ApplySectioning(SchoolModel& model, const SectioningOutcome& outcome) {
    std::vector<ElectiveBlock> blocks = outcome.blocks;
    for (auto& b : blocks) {
        const ElectiveBlock* old = model.electives.findBlock(b.name);
        // A block with the same name keeps its old slots only when their number equals the block's
        // new lesson hours; otherwise the slots from the outcome are used.
        if (old && static_cast<int>(old->slots.size()) == BlockHours(outcome.teachingClasses, model.electives, b.name))
            b.slots = old->slots;
    }
    // Teaching classes and blocks are replaced as a whole, not merged.
    model.electives.teachingClasses = outcome.teachingClasses;
    model.electives.blocks = std::move(blocks);
}

int BlockHours(const std::vector<TeachingClass>& classes, const Electives& electives, std::string_view block) {
    for (const auto& t : classes)
        if (t.block == block)
            if (const ElectiveSetting* s = electives.findSetting(t.course, t.level)) return s->hours;
    return 0;
}

std::string BlockCountText(const SectioningOutcome& o) {
    int blocks = 0, bound = 0;
    for (const auto& g : o.groups) {
        blocks += g.blocks;
        bound += g.bound;
    }
    // Proven wording gives the bound as the minimum; otherwise the bound and the bound hours
    // appear as what is needed at least.
    if (o.proven())
        return "时段数：" + std::to_string(blocks) + "（最少为" + std::to_string(bound) + "，已证明），每周" +
               std::to_string(o.blockHours()) + "节";
    return "时段数：" + std::to_string(blocks) + "（至少需要" + std::to_string(bound) + "），每周" +
           std::to_string(o.blockHours()) + "节（至少需要" + std::to_string(o.boundHours()) + "节）";
}

}  // namespace kestrin
