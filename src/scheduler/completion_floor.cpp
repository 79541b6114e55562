/*
 * Turns a timetable view into the integer program behind the completion floors, and splits that
 * program into independent parts. The builder makes one variable group per class, course entry and
 * first period from the lessons it frees. It gives each group a column for every slot those
 * lessons could take. It then adds rows that cap how many columns each set may choose. The
 * `FloorRules` value decides which lessons are held and which limit rows exist: Project keeps the
 * strict grade and exact maxima, Relaxed lifts each course maximum by one, and Hard adds neither
 * course nor teacher maxima. `SameProgram` compares two built programs, and `SplitFloorProblem`
 * cuts one into parts that share no row.
 */
#include "scheduler/completion_floor.h"

#include "rules/counting.h"
#include "rules/slot_check.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

namespace kestrin {

namespace {

// Single-use: `build` moves the program out, so each instance yields one program. The steps must
// run in the order given, because columns need `variable_` and groups, and rows and start values
// need columns and `columnAt_`.
class Builder {
public:
    // Spreading is turned off whenever the project concentrates lessons, even if the caller asks
    // for it.
    Builder(const TimetableView& v, FloorRules rules, bool spreading)
        : v_(v),
          i_(v.model().info),
          rules_(rules),
          spreading_(spreading && v.rules().concentrateMode != ConcentrateMode::Concentrate) {}

    // Columns are emitted group by group, so each group's columns are contiguous.
    // `SplitFloorProblem` relies on this.
    FloorProblem build() {
        markVariables();
        makeColumns();
        groupRows();
        slotRows();
        spreadingRows();
        courseRows();
        teacherRows();
        roomRows();
        startValues();
        return std::move(p_);
    }

private:
    // Only regular periods count toward the per-day maxima in `courseRows` and `teacherRows`.
    bool isDayTime(int period) const { return i_.isRegularPeriod(period); }

    // A class or teacher cell that the program holds where it is.
    bool heldClassCell(int cls, int d, int p) const {
        // An occupied cell is held when no view lesson stands there (id < 0) or when its lesson
        // was not freed as a variable. Empty cells are never held.
        if (v_.classes[cls]->timetable.at(d, p).empty()) return false;
        const int id = v_.classAt(cls, d, p);
        return id < 0 || !variable_[id];
    }
    bool heldTeacherCell(int t, int d, int p) const {
        if (v_.teachers[t]->timetable.at(d, p).empty()) return false;
        const int id = v_.teacherAt(t, d, p);
        return id < 0 || !variable_[id];
    }

    // Frees the movable lessons the chosen rules allow and pools them into groups. A group's
    // `need` is how many of its lessons are pending or free to move.
    void markVariables() {
        variable_.assign(v_.lessons.size(), 0);
        // Lessons with the same class, entry and first period are interchangeable, so they share
        // one group and one set of columns.
        std::map<std::tuple<int, const CourseHours*, int>, int> groupOf;
        lessonGroup_.assign(v_.lessons.size(), -1);
        for (int id = 0; id < static_cast<int>(v_.lessons.size()); ++id) {
            const ViewLesson& l = v_.lessons[id];
            // A lesson the run left against a rule, and the pass left there,
            // is held like any lesson the pass never moves.
            // Under the project's rules a relaxed lesson is held (it breaks
            // them where it stands); the relaxed programs may move it, and
            // under the hard rules alone any lesson the search may move is free.
            const bool relaxedHeld = l.relaxed != Relaxation::None && rules_ == FloorRules::Project;
            const bool keptAgainstRule = l.day != 0 && !l.mustStand && rules_ != FloorRules::Hard;
            if (!l.movable || relaxedHeld || keptAgainstRule) continue;
            variable_[id] = 1;
            // A new group takes the next index, and its band and teacher are recorded at that same
            // index.
            auto [it, added] = groupOf.try_emplace({l.cls, l.entry, l.firstPeriod}, static_cast<int>(p_.groups.size()));
            if (added) {
                p_.groups.push_back({l.cls, l.teacher, l.entry, 0, {}});
                bands_.emplace_back(l.firstPeriod, l.lastPeriod);
                teacherOfGroup_.push_back(l.teacher);
            }
            ++p_.groups[it->second].need;
            p_.groups[it->second].lessons.push_back(id);
            ++p_.lessons;
            lessonGroup_[id] = it->second;
        }
    }

    // The teachers who may never teach at the same time as teacher t.
    std::vector<int> partnersOf(int t) const {
        // Exclusion counts in either direction: t and o are partners if either names the other.
        std::vector<int> out;
        const Teacher& me = *v_.teachers[t];
        for (int o = 0; o < static_cast<int>(v_.teachers.size()); ++o) {
            const Teacher& other = *v_.teachers[o];
            if (o != t && ((!me.excludedTeacher.empty() && me.excludedTeacher == other.name) ||
                           (!other.excludedTeacher.empty() && other.excludedTeacher == me.name)))
                out.push_back(o);
        }
        return out;
    }

    void makeColumns() {
        // A negative quality mode is treated as 0, so no slot grade is demanded. Only the Project
        // program uses the strict grade; the other programs accept any grade.
        const int strictGrade = std::max(v_.rules().qualityMode, 0);
        const int minGrade = rules_ == FloorRules::Project ? strictGrade : 0;
        for (int g = 0; g < static_cast<int>(p_.groups.size()); ++g) {
            const FloorProblem::Group& group = p_.groups[g];
            const SchoolClass& c = *v_.classes[group.cls];
            const int t = teacherOfGroup_[g];
            const Teacher& teacher = *v_.teachers[t];
            const std::vector<int> partners = partnersOf(t);
            for (int d = 1; d <= i_.daysPerWeek; ++d)
                for (int p = bands_[g].first; p <= bands_[g].second; ++p) {
                    // A slot is a candidate only if class and teacher are both available there,
                    // the grade is high enough, neither cell is held, and no partner teacher holds
                    // that time.
                    if (c.slotState.at(d, p) < 1 || teacher.slotState.at(d, p) < 1) continue;
                    if (SlotGradeAt(*group.entry, d, p) < minGrade) continue;
                    if (heldClassCell(group.cls, d, p) || heldTeacherCell(t, d, p)) continue;
                    if (std::any_of(partners.begin(), partners.end(), [&](int o) { return heldTeacherCell(o, d, p); }))
                        continue;
                    // Under spreading, a slot beside a held lesson of the same teacher and course
                    // is dropped outright rather than given a row, since the held neighbour cannot
                    // move.
                    const bool beside = spreading_ && besideHeldSameLesson(group.cls, *group.entry, d, p);
                    if (!beside) addColumn({g, d, p});
                }
        }
    }

    void addColumn(FloorProblem::Column col) {
        columnAt_[{col.group, col.day, col.period}] = static_cast<int>(p_.columns.size());
        p_.columns.push_back(col);
    }

    // Drops rows that cannot bind. Example: 3 columns with upper 3 can never exceed the limit. A
    // negative upper, where held lessons already overrun a maximum, becomes 0, which forbids every
    // column in the row.
    void addRow(std::vector<int> columns, int upper) {
        if (columns.empty() || upper >= static_cast<int>(columns.size())) return;  // cannot bind
        p_.rows.push_back({std::move(columns), static_cast<double>(std::max(upper, 0))});
    }

    // A group may fill at most `need` of its candidate slots. If it has no more columns than
    // `need`, the row is dropped.
    void groupRows() {
        std::vector<std::vector<int>> byGroup(p_.groups.size());
        for (int k = 0; k < static_cast<int>(p_.columns.size()); ++k) byGroup[p_.columns[k].group].push_back(k);
        for (int g = 0; g < static_cast<int>(p_.groups.size()); ++g) addRow(byGroup[g], p_.groups[g].need);
    }

    // One lesson a slot for each class and teacher; excluded teachers share one.
    void slotRows() {
        std::map<std::tuple<int, int, int>, std::vector<int>> byClass, byTeacher;
        for (int k = 0; k < static_cast<int>(p_.columns.size()); ++k) {
            const auto& col = p_.columns[k];
            byClass[{p_.groups[col.group].cls, col.day, col.period}].push_back(k);
            byTeacher[{teacherOfGroup_[col.group], col.day, col.period}].push_back(k);
        }
        for (auto& [key, cols] : byClass) addRow(cols, 1);
        for (auto& [key, cols] : byTeacher) addRow(cols, 1);
        // Each excluded pair is handled once, from its lower index, and gets one row per slot
        // covering both teachers' columns.
        for (int t = 0; t < static_cast<int>(v_.teachers.size()); ++t)
            for (const int o : partnersOf(t)) {
                if (o < t) continue;
                for (int d = 1; d <= i_.daysPerWeek; ++d)
                    for (int p = 1; p <= i_.periodsPerDay; ++p) {
                        std::vector<int> cols;
                        for (const int who : {t, o})
                            if (auto it = byTeacher.find({who, d, p}); it != byTeacher.end())
                                cols.insert(cols.end(), it->second.begin(), it->second.end());
                        addRow(cols, 1);
                    }
            }
    }

    // A held lesson of the same course and teacher stands right before or after the slot.
    bool besideHeldSameLesson(int cls, const CourseHours& e, int d, int p) const {
        // Only the neighbouring periods within the day are checked, and only held cells, since
        // free neighbours are covered by `spreadingRows`.
        for (const int q : {p - 1, p + 1})
            if (q >= 1 && q <= i_.periodsPerDay && heldClassCell(cls, d, q) &&
                IsLessonText(v_.classes[cls]->timetable.at(d, q), e.teacher, e.course))
                return true;
        return false;
    }

    // Two lessons of a class's course never stand side by side.
    void spreadingRows() {
        if (!spreading_) return;
        // The key uses the entry, not the group, so columns of one course in one class are linked
        // even across groups.
        std::map<std::tuple<int, const CourseHours*, int, int>, int> at;
        for (int k = 0; k < static_cast<int>(p_.columns.size()); ++k) {
            const auto& col = p_.columns[k];
            const auto& g = p_.groups[col.group];
            at[{g.cls, g.entry, col.day, col.period}] = k;
        }
        for (const auto& [key, k] : at) {
            const auto& [cls, entry, d, p] = key;
            // Only the pair (p, p+1) is added from each column, which puts every adjacent pair in
            // exactly one row.
            if (auto next = at.find({cls, entry, d, p + 1}); next != at.end()) addRow({k, next->second}, 1);
        }
    }

    // The course maxima of every class: held lessons count first.
    void courseRows() {
        // Course maxima are not hard rules, so the Hard program leaves them out.
        if (rules_ == FloorRules::Hard) return;
        // The Relaxed program lets each course maximum run one over.
        const int extra = rules_ == FloorRules::Relaxed ? 1 : 0;
        std::map<std::tuple<int, std::string, int>, std::vector<int>> byDay, byPeriod;
        for (int k = 0; k < static_cast<int>(p_.columns.size()); ++k) {
            const auto& col = p_.columns[k];
            const auto& g = p_.groups[col.group];
            if (isDayTime(col.period)) byDay[{g.cls, g.entry->course, col.day}].push_back(k);
            byPeriod[{g.cls, g.entry->course, col.period}].push_back(k);
        }
        for (auto& [key, cols] : byDay) {
            const auto& [cls, course, d] = key;
            const CourseHours* e = FindCourseHours(*v_.classes[cls], course);
            int held = 0;
            // Held lessons of the course on that day are counted over regular periods by a plain
            // substring search of the cell text.
            for (int p = i_.firstRegularPeriod(); p <= i_.lastRegularPeriod(); ++p)
                if (heldClassCell(cls, d, p) && v_.classes[cls]->timetable.at(d, p).find(course) != std::string::npos)
                    ++held;
            // Example: maxPerDay 2 with one held lesson leaves upper 1, so at most one new lesson
            // of the course that day. With 2 held, upper is 0 and none may be added.
            addRow(cols, e->maxPerDay[d - 1] + extra - held);
        }
        for (auto& [key, cols] : byPeriod) {
            const auto& [cls, course, p] = key;
            const CourseHours* e = FindCourseHours(*v_.classes[cls], course);
            int held = 0;
            for (int d = 1; d <= kMaxDays; ++d)
                if (heldClassCell(cls, d, p))
                    held += LessonsOfCourseInCell(v_.classes[cls]->timetable.at(d, p), course);
            // Per-period maxima count held lessons across every day, counting each lesson of the
            // course in the cell.
            addRow(cols, e->maxPerPeriod[p - 1] + extra - held);
        }
    }

    // Teacher daily and per-period maxima, reduced by the teacher's held cells. The Relaxed
    // program adds no extra here, unlike `courseRows`.
    void teacherRows() {
        if (rules_ == FloorRules::Hard) return;
        std::map<std::pair<int, int>, std::vector<int>> byDay, byPeriod;
        for (int k = 0; k < static_cast<int>(p_.columns.size()); ++k) {
            const auto& col = p_.columns[k];
            const int t = teacherOfGroup_[col.group];
            if (isDayTime(col.period)) byDay[{t, col.day}].push_back(k);
            byPeriod[{t, col.period}].push_back(k);
        }
        for (auto& [key, cols] : byDay) {
            const auto [t, d] = key;
            int held = 0;
            for (int p = i_.firstRegularPeriod(); p <= i_.lastRegularPeriod(); ++p)
                held += heldTeacherCell(t, d, p) ? 1 : 0;
            addRow(cols, v_.teachers[t]->maxPerDay[d - 1] - held);
        }
        for (auto& [key, cols] : byPeriod) {
            const auto [t, p] = key;
            int held = 0;
            for (int d = 1; d <= kMaxDays; ++d) held += heldTeacherCell(t, d, p) ? 1 : 0;
            addRow(cols, v_.teachers[t]->maxPerPeriod[p - 1] - held);
        }
    }

    // A public room holds its capacity of classes at a time; the largest
    // capacity its courses give counts, so the row never cuts too deep.
    void roomRows() {
        // One row set per public room. Only columns whose entry has a positive capacity, and whose
        // class and course the room lists, take part.
        for (const PublicRoom& room : v_.model().rooms) {
            auto inRoom = [&](const std::vector<std::string>& names, const std::string& name) {
                return std::find(names.begin(), names.end(), name) != names.end();
            };
            std::map<std::pair<int, int>, std::vector<int>> bySlot;
            // The capacity is the largest among this room's candidate columns, not per slot. It
            // stays 0 when no column qualifies, and then no row is made.
            int capacity = 0;
            for (int k = 0; k < static_cast<int>(p_.columns.size()); ++k) {
                const auto& col = p_.columns[k];
                const auto& g = p_.groups[col.group];
                if (g.entry->capacity <= 0 || !inRoom(room.classes, v_.classes[g.cls]->name) ||
                    !inRoom(room.courses, g.entry->course))
                    continue;
                capacity = std::max(capacity, g.entry->capacity);
                bySlot[{col.day, col.period}].push_back(k);
            }
            for (auto& [slot, cols] : bySlot) {
                int held = 0;
                // Held lessons of any listed course in any listed class already use room places at
                // that slot.
                for (int cls = 0; cls < static_cast<int>(v_.classes.size()); ++cls) {
                    if (!inRoom(room.classes, v_.classes[cls]->name) || !heldClassCell(cls, slot.first, slot.second))
                        continue;
                    for (const std::string& course : room.courses)
                        held += LessonsOfCourseInCell(v_.classes[cls]->timetable.at(slot.first, slot.second), course);
                }
                addRow(cols, capacity - held);
            }
        }
    }

    // Seeds a start solution: each freed lesson that already stands (day != 0) marks its own
    // column. Pending lessons, relaxed lessons, and lessons whose slot has no column contribute
    // nothing.
    void startValues() {
        p_.start.assign(p_.columns.size(), 0.0);
        for (int id = 0; id < static_cast<int>(v_.lessons.size()); ++id) {
            const ViewLesson& l = v_.lessons[id];
            if (!variable_[id] || l.day == 0) continue;
            const std::tuple<int, int, int> key{lessonGroup_[id], l.day, l.period};
            int column = -1;
            if (auto it = columnAt_.find(key); it != columnAt_.end() && l.relaxed == Relaxation::None)
                column = it->second;
            if (column >= 0) p_.start[column] = 1.0;
        }
    }

    // Built per call: `variable_` and `lessonGroup_` are indexed by view lesson id. `bands_` and
    // `teacherOfGroup_` are indexed by group. `columnAt_` maps (group, day, period) to a column
    // index.
    const TimetableView& v_;
    const SchoolInfo& i_;
    FloorRules rules_;
    bool spreading_;
    FloorProblem p_;
    std::vector<char> variable_;
    std::vector<int> lessonGroup_;
    std::vector<std::pair<int, int>> bands_;
    std::vector<int> teacherOfGroup_;
    std::map<std::tuple<int, int, int>, int> columnAt_;
};

}  // namespace

// Wraps a one-shot `Builder`, since each instance can build only once.
FloorProblem BuildFloorProblem(const TimetableView& v, FloorRules rules, bool spreading) {
    return Builder(v, rules, spreading).build();
}

// Compares the program's structure element by element and in order, with entries compared by
// pointer. Start values are not compared, so two views that differ only in where the freed lessons
// stand compare equal.
bool SameProgram(const FloorProblem& a, const FloorProblem& b) {
    auto sameGroup = [](const FloorProblem::Group& x, const FloorProblem::Group& y) {
        return x.cls == y.cls && x.teacher == y.teacher && x.entry == y.entry && x.need == y.need &&
               x.lessons == y.lessons;
    };
    auto sameColumn = [](const FloorProblem::Column& x, const FloorProblem::Column& y) {
        return x.group == y.group && x.day == y.day && x.period == y.period;
    };
    auto sameRow = [](const FloorProblem::Row& x, const FloorProblem::Row& y) {
        return x.upper == y.upper && x.columns == y.columns;
    };
    return a.lessons == b.lessons &&
           std::equal(a.groups.begin(), a.groups.end(), b.groups.begin(), b.groups.end(), sameGroup) &&
           std::equal(a.columns.begin(), a.columns.end(), b.columns.begin(), b.columns.end(), sameColumn) &&
           std::equal(a.rows.begin(), a.rows.end(), b.rows.begin(), b.rows.end(), sameRow);
}

// Union-find over column indices. Columns sharing a group or a row end up in one part, so no row
// links two parts and each part can be solved on its own.
std::vector<FloorPart> SplitFloorProblem(const FloorProblem& p) {
    const int n = static_cast<int>(p.columns.size());
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    // Path halving: each step points k at its grandparent, which keeps the trees shallow.
    auto root = [&](int k) {
        while (parent[k] != k) k = parent[k] = parent[parent[k]];
        return k;
    };
    auto join = [&](int a, int b) { parent[root(a)] = root(b); };
    // A group's columns stay together, so that each part knows its lessons.
    for (int k = 1; k < n; ++k)
        if (p.columns[k].group == p.columns[k - 1].group) join(k, k - 1);
    // Chaining every column of a row to its first one puts the whole row into one set.
    for (const FloorProblem::Row& row : p.rows)
        for (std::size_t i = 1; i < row.columns.size(); ++i) join(row.columns[i], row.columns[0]);
    std::vector<FloorPart> parts;
    std::vector<int> partOf(n, -1);
    // Parts are numbered in order of their lowest column, and each part lists its columns in
    // ascending order.
    for (int k = 0; k < n; ++k) {
        int& index = partOf[root(k)];
        if (index < 0) {
            index = static_cast<int>(parts.size());
            parts.emplace_back();
        }
        parts[index].columns.push_back(k);
    }
    // A row's columns all share one root, so its first column is enough to find its part.
    for (int r = 0; r < static_cast<int>(p.rows.size()); ++r)
        if (!p.rows[r].columns.empty()) parts[partOf[root(p.rows[r].columns.front())]].rows.push_back(r);
    return parts;
}

}  // namespace kestrin
