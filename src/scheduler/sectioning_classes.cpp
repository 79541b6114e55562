// From a layout to teaching classes.
#include "scheduler/sectioning_build.h"

#include <algorithm>
#include <map>
#include <set>

namespace kestrin {

// Searches the kept names linearly and appends a name not yet seen, so indexes follow first
// appearance and a repeated name gets its old index: "选考A", "选考B", "选考A" give 0, 1, 0.
int GroupPlan::blockIndex(const std::string& name) {
    const auto it = std::find(lockedBlocks.begin(), lockedBlocks.end(), name);
    if (it != lockedBlocks.end()) return static_cast<int>(it - lockedBlocks.begin());
    lockedBlocks.push_back(name);
    return static_cast<int>(lockedBlocks.size()) - 1;
}

// Rebuilds the kept-class counts from scratch for the new block count, so calling it again with
// another count drops the old matrix. Each pair adds one, so two kept classes of subject 0 in
// block 1 give locked[0][1] = 2. Every block in lockedClasses must be below `blocks`.
void GroupPlan::setBlocks(int blocks) {
    problem.blocks = blocks;
    problem.locked.assign(problem.subjects.size(), std::vector<int>(blocks, 0));
    for (const auto& [s, b] : lockedClasses) ++problem.locked[s][b];
}

namespace {

const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Sorting with this puts students of one administrative class next to each other, so a contiguous
// slice splits an administrative class only at its edges.
bool byClassThenId(const Student* a, const Student* b) {
    return a->className != b->className ? a->className < b->className : a->id < b->id;
}

class ClassBuilder {
public:
    ClassBuilder(const GroupPlan& g, const Layout& l, const std::vector<SubjectPlan>& subjects, SectioningOutcome& out)
        : g_(g), l_(l), subjects_(subjects), out_(out) {}

    // The order matters: makeClasses reads names_ from nameBlocks and placed_ from spreadStudents.
    // It also relies on the teachers, rooms and names that noteKeptClasses records from teaching
    // classes already in the outcome.
    void run() {
        nameBlocks();
        spreadStudents();
        noteKeptClasses();
        for (int b = 0; b < g_.problem.blocks; ++b)
            for (std::size_t i = 0; i < g_.subjects.size(); ++i) makeClasses(static_cast<int>(i), b);
    }

private:
    // Checks both the blocks already in the outcome, which includes earlier groups, and this
    // group's kept names. A new letter therefore never repeats either.
    bool nameTaken(const std::string& name) const {
        return std::any_of(out_.blocks.begin(), out_.blocks.end(),
                           [&](const ElectiveBlock& b) { return b.name == name; }) ||
               std::find(g_.lockedBlocks.begin(), g_.lockedBlocks.end(), name) != g_.lockedBlocks.end();
    }

    // Kept blocks keep their names; new ones are the level and a letter
    // ("选考A"), or "走班A" when the group mixes levels.
    void nameBlocks() {
        // A single level among the group's subjects gives that level's text as prefix; any mix
        // gives "走班".
        std::set<ElectiveLevel> levels;
        for (const int s : g_.subjects) levels.insert(subjects_[s].setting->level);
        const std::string prefix = levels.size() == 1 ? std::string(LevelText(*levels.begin())) : "走班";
        int letter = 0;
        for (int b = 0; b < g_.problem.blocks; ++b) {
            std::string name;
            // Blocks 0..n-1 are the kept ones, in the numbering blockIndex gave them.
            if (b < static_cast<int>(g_.lockedBlocks.size())) {
                name = g_.lockedBlocks[b];
            } else {
                // `letter` only moves forward and skips taken names. If "选考A" already exists, the
                // first new block is "选考B". After Z the prefix is followed by a number, starting
                // at 27.
                do {
                    name = prefix + (letter < 26 ? kLetters[letter] : std::to_string(letter + 1));
                    ++letter;
                } while (nameTaken(name));
            }
            names_.push_back(name);
            out_.blocks.push_back({name, {}});
        }
    }

    void spreadStudents() {
        // placed_[subject][block] collects the students each local subject has in each block.
        placed_.assign(g_.subjects.size(), std::vector<std::vector<const Student*>>(g_.problem.blocks));
        for (std::size_t c = 0; c < g_.members.size(); ++c) {
            // The copy is sorted so that consecutive students handed to one pattern tend to share
            // an administrative class.
            std::vector<const Student*> members = g_.members[c];
            std::sort(members.begin(), members.end(), byClassThenId);
            std::size_t next = 0;
            // Each pattern takes the next `count` students. Every one of them is listed under each
            // of the combination's subjects, in the block the pattern gives that subject.
            for (const auto& pattern : l_.spread[c])
                for (int n = 0; n < pattern.count && next < members.size(); ++n, ++next)
                    for (std::size_t i = 0; i < pattern.blockOf.size(); ++i)
                        placed_[g_.problem.combos[c].subjects[i]][pattern.blockOf[i]].push_back(members[next]);
        }
    }

    // Teachers and rooms the kept classes hold, and their names.
    void noteKeptClasses() {
        // Counts every teaching class already in the outcome under the same course-plus-level key
        // that pickTeacher uses, so quotas include classes given earlier.
        for (const auto& t : out_.teachingClasses) {
            usedNames_.insert(t.name);
            if (!t.teacher.empty()) {
                busyTeachers_.insert({t.block, t.teacher});
                ++given_[{t.course + std::string(LevelText(t.level)), t.teacher}];
            }
            if (!t.room.empty()) busyRooms_.insert({t.block, t.room});
        }
    }

    // numbers_ keeps counting per course and level across calls and skips used names. If "物理选考1班"
    // is kept, the first new class is "物理选考2班".
    std::string nextName(const ElectiveSetting& s) {
        const std::string base = s.course + std::string(LevelText(s.level));
        int& n = numbers_[base];
        std::string name;
        do name = base + std::to_string(++n) + "班";
        while (usedNames_.count(name));
        usedNames_.insert(name);
        return name;
    }

    // Chooses the free teacher with the most quota left. The strict comparison keeps the earlier
    // one on ties: A with 3 allowed and 1 given ties B with 2 allowed and 0 given, so A is chosen.
    // It returns an empty string when nobody is free or left.
    std::string pickTeacher(const ElectiveSetting& s, const std::string& block) {
        const std::string subject = s.course + std::string(LevelText(s.level));
        const TeacherQuota* best = nullptr;
        int bestLeft = 0;
        for (const auto& q : s.teachers) {
            const int left = q.classes - given_[{subject, q.teacher}];
            if (q.teacher.empty() || left <= 0 || busyTeachers_.count({block, q.teacher})) continue;
            if (left > bestLeft) {
                best = &q;
                bestLeft = left;
            }
        }
        if (!best) return {};
        ++given_[{subject, best->teacher}];
        busyTeachers_.insert({block, best->teacher});
        return best->teacher;
    }

    // The administrative classroom most of its students come from when it
    // is one of the rooms and free, else the first free room.
    std::string pickRoom(const ElectiveSetting& s, const std::string& block,
                         const std::vector<const Student*>& members) {
        // Counts members per administrative class, then stable-sorts the rooms by that count. With
        // 12 students from 高一3班, 8 from 高一1班 and rooms [高一1班, 高一3班, 实验室], the order becomes 高一3班,
        // 高一1班, 实验室.
        std::map<std::string, int> from;
        for (const Student* st : members) ++from[st->className];
        std::vector<std::string> order = s.rooms;
        std::stable_sort(order.begin(), order.end(),
                         [&](const std::string& a, const std::string& b) { return from[a] > from[b]; });
        for (const auto& room : order)
            if (!busyRooms_.count({block, room})) {
                busyRooms_.insert({block, room});
                return room;
            }
        return {};
    }

    void makeClasses(int i, int b) {
        const int k = l_.classes[i][b];
        // The block's students are sorted, then cut into k contiguous slices. The first n % k
        // slices get one extra student, so 45 students in 2 classes give 23 and 22.
        std::vector<const Student*> students = placed_[i][b];
        if (k <= 0) return;
        std::sort(students.begin(), students.end(), byClassThenId);
        const ElectiveSetting& s = *subjects_[g_.subjects[i]].setting;
        const std::size_t n = students.size();
        std::size_t from = 0;
        for (int c = 0; c < k; ++c) {
            const std::size_t size = n / k + (static_cast<std::size_t>(c) < n % k ? 1 : 0);
            const std::vector<const Student*> members(students.begin() + from, students.begin() + from + size);
            from += size;
            TeachingClass t;
            t.name = nextName(s);
            t.course = s.course;
            t.level = s.level;
            t.block = names_[b];
            t.teacher = pickTeacher(s, t.block);
            t.room = pickRoom(s, t.block, members);
            for (const Student* st : members) t.students.push_back(st->id);
            if (t.teacher.empty()) out_.warnings.push_back("“" + t.name + "”在" + t.block + "没有空闲的任课教师");
            // A course whose setting lists no rooms gets no room warning.
            if (t.room.empty() && !s.rooms.empty())
                out_.warnings.push_back("“" + t.name + "”在" + t.block + "没有空闲的教室");
            out_.teachingClasses.push_back(std::move(t));
        }
    }

    const GroupPlan& g_;
    const Layout& l_;
    const std::vector<SubjectPlan>& subjects_;
    SectioningOutcome& out_;
    std::vector<std::string> names_;
    std::vector<std::vector<std::vector<const Student*>>> placed_;  // [subject][block]
    std::set<std::string> usedNames_;
    std::map<std::string, int> numbers_;
    std::map<std::pair<std::string, std::string>, int> given_;                // (subject, teacher) → classes
    std::set<std::pair<std::string, std::string>> busyTeachers_, busyRooms_;  // (block, name)
};

}  // namespace

void BuildTeachingClasses(const GroupPlan& group, const Layout& layout, const std::vector<SubjectPlan>& subjects,
                          SectioningOutcome& out) {
    // Each call builds a fresh builder, so names, quotas and busy sets are rebuilt from the
    // outcome every time.
    ClassBuilder(group, layout, subjects, out).run();
}

}  // namespace kestrin
