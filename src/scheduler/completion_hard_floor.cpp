/*
 * Turns a hard floor above zero into readable causes. Counts come first: each class and each
 * teacher against the distinct slots its groups' columns cover, and each group against its own
 * columns. Only when no count falls short and a solver timetable is given does it name up to three
 * slots of the first group that timetable leaves short, and what holds each. Failing both, one
 * line says the lessons constrain one another jointly.
 */
#include "scheduler/completion_hard_floor.h"

#include "common/text_format.h"

#include <map>
#include <set>

namespace kestrin {

namespace {

constexpr int kSlotsNamed = 3;

using SlotSet = std::set<std::pair<int, int>>;

// need sums the owner's groups' lessons; slots is a set of (day, period), so a slot two of its
// groups could take counts once.
struct Demand {
    int need = 0;
    SlotSet slots;
};

std::string slotName(int day, int period) { return Format("%s第%d节", std::string(kDayNames[day]).c_str(), period); }

// Each owner (class, teacher or course) against the open slots its lessons may take.
template <typename Key, typename KeyOf>
std::map<Key, Demand> demands(const FloorProblem& p, KeyOf keyOf) {
    std::map<Key, Demand> out;
    // Groups go in first, so an owner with lessons but no column still gets an entry, and its
    // empty slot set makes it short. For example, groups needing 3 and 2 whose columns cover
    // Monday 1, Monday 2 and Tuesday 1 give need 5 against 3 slots.
    for (const FloorProblem::Group& g : p.groups) out[keyOf(g)].need += g.need;
    for (const FloorProblem::Column& col : p.columns)
        out[keyOf(p.groups[col.group])].slots.insert({col.day, col.period});
    return out;
}

// A class, teacher or course with fewer open slots than lessons to place.
void shortOwners(const TimetableView& v, const FloorProblem& p, std::vector<std::string>& lines) {
    for (const auto& [cls, d] : demands<int>(p, [](const FloorProblem::Group& g) { return g.cls; }))
        if (d.need > static_cast<int>(d.slots.size()))
            lines.push_back(Format("班级%s还要排%d节课，但班级能排课的空闲节次只有%d个", v.classes[cls]->name.c_str(),
                                   d.need, static_cast<int>(d.slots.size())));
    for (const auto& [t, d] : demands<int>(p, [](const FloorProblem::Group& g) { return g.teacher; }))
        if (d.need > static_cast<int>(d.slots.size()))
            lines.push_back(Format("教师%s还要上%d节课，但可以上课的空闲节次只有%d个", v.teachers[t]->name.c_str(),
                                   d.need, static_cast<int>(d.slots.size())));
    // Per group the count is its own columns, which catches a course short of slots even where its
    // class and teacher have room.
    std::vector<int> columns(p.groups.size(), 0);
    for (const FloorProblem::Column& col : p.columns) ++columns[col.group];
    for (std::size_t gi = 0; gi < p.groups.size(); ++gi) {
        const FloorProblem::Group& g = p.groups[gi];
        const int slots = columns[gi];
        if (g.need > slots)
            lines.push_back(Format("班级%s的%s（%s）还要排%d节，但班级和教师都能上课、课程不为不排的空闲节次只有%d个",
                                   v.classes[g.cls]->name.c_str(), g.entry->course.c_str(), g.entry->teacher.c_str(),
                                   g.need, slots));
    }
}

// Who holds the slot in the solver's timetable: the class's or the teacher's other lesson.
std::string holderAt(const TimetableView& v, const FloorProblem& p, const std::vector<double>& values,
                     const FloorProblem::Group& g, int day, int period) {
    // Returns at the first column set at this slot (value 0.5 or more) that shares the class or
    // the teacher. A shared class is named as the class's other course, and a shared teacher by
    // the class being taught.
    for (std::size_t k = 0; k < p.columns.size() && k < values.size(); ++k) {
        const FloorProblem::Column& col = p.columns[k];
        if (values[k] < 0.5 || col.day != day || col.period != period) continue;
        const FloorProblem::Group& other = p.groups[col.group];
        if (other.cls == g.cls) return Format("本班%s课", other.entry->course.c_str());
        if (other.teacher == g.teacher)
            return Format("教师%s在%s上课", g.entry->teacher.c_str(), v.classes[other.cls]->name.c_str());
    }
    // With no class or teacher clash at the slot, the holder is given as a public room or an
    // excluded teacher.
    return "公共教室或互斥教师";
}

// The first course the solver's timetable leaves short, with the slots it could take.
void crowdedSlots(const TimetableView& v, const FloorProblem& p, const std::vector<double>& values,
                  std::vector<std::string>& lines) {
    std::vector<int> placed(p.groups.size(), 0);
    for (std::size_t k = 0; k < p.columns.size() && k < values.size(); ++k)
        if (values[k] > 0.5) ++placed[p.columns[k].group];
    for (std::size_t gi = 0; gi < p.groups.size(); ++gi) {
        const FloorProblem::Group& g = p.groups[gi];
        if (placed[gi] >= g.need) continue;
        std::string slots;
        int named = 0;
        for (const FloorProblem::Column& col : p.columns) {
            if (col.group != static_cast<int>(gi) || named == kSlotsNamed) continue;
            slots += (named++ ? "、" : "") + slotName(col.day, col.period) + "（" +
                     holderAt(v, p, values, g, col.day, col.period) + "）";
        }
        lines.push_back(Format("班级%s的%s（%s）可排的节次都被占用：%s", v.classes[g.cls]->name.c_str(),
                               g.entry->course.c_str(), g.entry->teacher.c_str(),
                               slots.empty() ? "没有可排的节次" : slots.c_str()));
        // Only the first short group, in group order, gets a line.
        return;
    }
}

}  // namespace

std::vector<std::string> HardFloorCauses(const TimetableView& v, const FloorProblem& hard,
                                         const std::vector<double>& values) {
    std::vector<std::string> lines;
    shortOwners(v, hard, lines);
    if (lines.empty() && !values.empty()) crowdedSlots(v, hard, values, lines);
    // Reached when no owner is short on its own and either no timetable was given or it leaves no
    // group short.
    if (lines.empty()) lines.push_back("多个班级和教师的空闲节次互相牵制，没有一个班级或教师单独不够");
    return lines;
}

}  // namespace kestrin
