/*
 * Records the timetable side of the model and turns it into a list of single-value changes that
 * can be checked and written back. CaptureTimetables copies class, teacher and elective-block
 * state into a TimetableState before an edit. DiffTimetables compares that picture with the live
 * model afterwards, matching classes, teachers and blocks by name, and emits one TimetableChange
 * per differing value. Holds tells whether the model now holds one side of a change, Restore
 * writes a side back, and CurrentText reads the present value as text. All of these look owners up
 * by name again each time, so a change whose owner has since gone is simply not held and not
 * restored.
 */
#include "editing/timetable_changes.h"

#include <map>

namespace kestrin {

namespace {

using Field = TimetableChange::Field;

// Linear search by name; the first match wins. A class missing from the picture gives nullptr,
// which DiffTimetables replaces with an empty part.
const TimetableState::ClassPart* findClass(const TimetableState& s, const std::string& name) {
    for (const auto& c : s.classes)
        if (c.name == name) return &c;
    return nullptr;
}

// Same lookup as findClass, over the teachers of the picture.
const TimetableState::TeacherPart* findTeacher(const TimetableState& s, const std::string& name) {
    for (const auto& t : s.teachers)
        if (t.name == name) return &t;
    return nullptr;
}

// Scans the whole grid, days 1..kMaxDays and periods 1..kMaxPeriods, not only the shown ones. Each
// differing cell becomes a change that carries both texts and zero numeric values.
void diffGrid(const TextGrid& before, const TextGrid& after, Field field, const std::string& owner,
              std::vector<TimetableChange>& out) {
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p)
            if (before.at(d, p) != after.at(d, p))
                out.push_back({field, owner, d, p, {}, before.at(d, p), after.at(d, p), 0, 0});
}

// Like diffGrid, but slot marks are ints, so they travel as doubles in beforeValue and afterValue
// and the texts stay empty.
void diffSlots(const SlotGrid& before, const SlotGrid& after, Field field, const std::string& owner,
               std::vector<TimetableChange>& out) {
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p)
            if (before.at(d, p) != after.at(d, p))
                out.push_back({field, owner, d, p, {}, {}, {}, double(before.at(d, p)), double(after.at(d, p))});
}

// Empty or fill one cell so that the grid's filled-cell count stays right.
void writeCell(TextGrid& g, int day, int period, const std::string& text) {
    // Restore writes all three grid fields through this, so an empty recorded text always goes
    // through clear.
    if (text.empty())
        g.clear(day, period);
    else
        g.put(day, period, text);
}

// Maps a cell change to the grid it points at: the class timetable, the class fixed lessons or the
// teacher timetable. It returns nullptr for an unknown owner and for every non-grid field, which
// lets CurrentText fall through to its other cases.
const TextGrid* gridOf(const SchoolModel& m, const TimetableChange& ch) {
    switch (ch.field) {
        case Field::ClassCell:
        case Field::FixedCell: {
            const SchoolClass* c = m.FindClass(ch.owner);
            if (!c) return nullptr;
            return ch.field == Field::ClassCell ? &c->timetable : &c->fixedLessons;
        }
        case Field::TeacherCell: {
            const Teacher* t = m.FindTeacher(ch.owner);
            return t ? &t->timetable : nullptr;
        }
        default: return nullptr;
    }
}

// Joins slots as "d-p" separated by single spaces, so {(2,3),(5,1)} gives "2-3 5-1" and an empty
// list gives "". Holds compares these strings, so the same slots in another order count as
// different.
std::string slotsText(const std::vector<std::pair<int, int>>& slots) {
    std::string out;
    for (const auto& [d, p] : slots) out += (out.empty() ? "" : " ") + std::to_string(d) + "-" + std::to_string(p);
    return out;
}

// Reverse of slotsText: "2-3 5-1" gives (2,3),(5,1). Tokens without a dash are skipped, including
// the empty ones left by doubled spaces. std::stoi throws when a part before or after the dash is
// not a number.
std::vector<std::pair<int, int>> slotsFromText(const std::string& text) {
    std::vector<std::pair<int, int>> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string one = text.substr(at, end - at);
        if (const auto dash = one.find('-'); dash != std::string::npos)
            out.emplace_back(std::stoi(one.substr(0, dash)), std::stoi(one.substr(dash + 1)));
        // Stepping past the space; at the last token end is text.size(), so at goes beyond the
        // size and the loop ends.
        at = end + 1;
    }
    return out;
}

// Mutable lookup for Restore; the const paths use m.electives.findBlock instead.
ElectiveBlock* findBlock(SchoolModel& m, const std::string& name) {
    for (ElectiveBlock& b : m.electives.blocks)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace

// Copies, for each class, its timetable, fixed lessons, slot marks and pending slots, plus the
// placed count of every course entry. For each teacher it copies the timetable and slot marks, and
// it takes all elective blocks whole.
TimetableState CaptureTimetables(const SchoolModel& m) {
    TimetableState s;
    s.classes.reserve(m.classes.size());
    for (const SchoolClass& c : m.classes) {
        TimetableState::ClassPart part{c.name, c.timetable, c.fixedLessons, c.slotState, c.pending, {}};
        // Placed counts are kept as (course, placed) pairs in forEachEntry order.
        c.forEachEntry([&](const CourseHours& e) { part.placed.emplace_back(e.course, e.placed); });
        s.classes.push_back(std::move(part));
    }
    for (const Teacher& t : m.teachers) s.teachers.push_back({t.name, t.timetable, t.slotState});
    s.blocks = m.electives.blocks;
    return s;
}

// Changes come out class by class in model order, then teacher by teacher, then block by block.
std::vector<TimetableChange> DiffTimetables(const TimetableState& before, const SchoolModel& after) {
    std::vector<TimetableChange> out;
    // A class absent from the picture is compared with a default part: empty grids, kSlotFree
    // marks, no pending lessons and no placed counts. Everything it now holds therefore shows up
    // as changed.
    const TimetableState::ClassPart emptyClass;
    for (const SchoolClass& c : after.classes) {
        const TimetableState::ClassPart* b = findClass(before, c.name);
        if (!b) b = &emptyClass;
        diffGrid(b->timetable, c.timetable, Field::ClassCell, c.name, out);
        diffGrid(b->fixedLessons, c.fixedLessons, Field::FixedCell, c.name, out);
        diffSlots(b->slotState, c.slotState, Field::ClassSlotState, c.name, out);
        // Pending slots run 1..kPendingSlots, and index 0 is never compared. The change stores day
        // 0 and the slot number in period.
        for (int i = 1; i <= kPendingSlots; ++i)
            if (b->pending[i] != c.pending[i])
                out.push_back({Field::Pending, c.name, 0, i, {}, b->pending[i], c.pending[i], 0, 0});
        // A course missing from the picture counts as 0 placed. Only entries the class has now are
        // visited, so a course removed by the edit yields no Placed change.
        std::map<std::string, float> placedBefore(b->placed.begin(), b->placed.end());
        c.forEachEntry([&](const CourseHours& e) {
            const auto it = placedBefore.find(e.course);
            const float was = it == placedBefore.end() ? 0.0f : it->second;
            if (was != e.placed) out.push_back({Field::Placed, c.name, 0, 0, e.course, {}, {}, was, e.placed});
        });
    }
    // Same treatment as classes: a new teacher is compared with an empty timetable and kSlotFree
    // marks.
    const TimetableState::TeacherPart emptyTeacher;
    for (const Teacher& t : after.teachers) {
        const TimetableState::TeacherPart* b = findTeacher(before, t.name);
        if (!b) b = &emptyTeacher;
        diffGrid(b->timetable, t.timetable, Field::TeacherCell, t.name, out);
        diffSlots(b->slotState, t.slotState, Field::TeacherSlotState, t.name, out);
    }
    // Blocks are compared only when the picture has a block of the same name. Blocks added or
    // removed by the edit produce no change.
    for (const ElectiveBlock& block : after.electives.blocks)
        for (const ElectiveBlock& was : before.blocks)
            if (was.name == block.name && was.slots != block.slots)
                out.push_back(
                    {Field::BlockSlots, block.name, 0, 0, {}, slotsText(was.slots), slotsText(block.slots), 0, 0});
    return out;
}

// Grid cells, pending slots and block slots have a text value. Slot marks and placed counts fall
// through and give "".
std::string CurrentText(const SchoolModel& m, const TimetableChange& ch) {
    if (const TextGrid* g = gridOf(m, ch)) return g->at(ch.day, ch.period);
    if (ch.field == Field::Pending) {
        const SchoolClass* c = m.FindClass(ch.owner);
        return c ? c->pending[ch.period] : std::string();
    }
    if (ch.field == Field::BlockSlots) {
        const ElectiveBlock* b = m.electives.findBlock(ch.owner);
        return b ? slotsText(b->slots) : std::string();
    }
    return {};
}

namespace {

const std::string& textOf(const TimetableChange& ch, ChangeSide side) {
    return side == ChangeSide::After ? ch.after : ch.before;
}

double valueOf(const TimetableChange& ch, ChangeSide side) {
    return side == ChangeSide::After ? ch.afterValue : ch.beforeValue;
}

}  // namespace

// Each field is compared against the recorded side. Slot marks are compared after truncating the
// stored double to int. Placed compares double(float) with a value DiffTimetables stored the same
// way, so equal counts match exactly. An unknown owner gives false.
bool Holds(const SchoolModel& m, const TimetableChange& ch, ChangeSide side) {
    switch (ch.field) {
        case Field::ClassCell:
        case Field::FixedCell:
        case Field::TeacherCell: {
            const TextGrid* g = gridOf(m, ch);
            return g && g->at(ch.day, ch.period) == textOf(ch, side);
        }
        case Field::Pending: {
            const SchoolClass* c = m.FindClass(ch.owner);
            return c && c->pending[ch.period] == textOf(ch, side);
        }
        case Field::ClassSlotState: {
            const SchoolClass* c = m.FindClass(ch.owner);
            return c && c->slotState.at(ch.day, ch.period) == int(valueOf(ch, side));
        }
        case Field::TeacherSlotState: {
            const Teacher* t = m.FindTeacher(ch.owner);
            return t && t->slotState.at(ch.day, ch.period) == int(valueOf(ch, side));
        }
        case Field::Placed: {
            const SchoolClass* c = m.FindClass(ch.owner);
            const CourseHours* e = c ? FindCourseHours(*c, ch.course) : nullptr;
            return e && double(e->placed) == valueOf(ch, side);
        }
        case Field::BlockSlots: {
            const ElectiveBlock* b = m.electives.findBlock(ch.owner);
            return b && slotsText(b->slots) == textOf(ch, side);
        }
    }
    // Reached only for a field value outside the enum.
    return false;
}

// Both the class and the teacher are looked up by owner, and each case uses only the one its field
// needs. Nothing is written when that owner, or the course entry for Placed, no longer exists.
void Restore(SchoolModel& m, const TimetableChange& ch, ChangeSide side) {
    SchoolClass* c = m.FindClass(ch.owner);
    Teacher* t = m.FindTeacher(ch.owner);
    const std::string& text = textOf(ch, side);
    const double value = valueOf(ch, side);
    switch (ch.field) {
        case Field::ClassCell:
            if (c) writeCell(c->timetable, ch.day, ch.period, text);
            break;
        case Field::FixedCell:
            if (c) writeCell(c->fixedLessons, ch.day, ch.period, text);
            break;
        case Field::TeacherCell:
            if (t) writeCell(t->timetable, ch.day, ch.period, text);
            break;
        case Field::Pending:
            if (c) c->pending[ch.period] = text;
            break;
        case Field::ClassSlotState:
            if (c) c->slotState.at(ch.day, ch.period) = int(value);
            break;
        case Field::TeacherSlotState:
            if (t) t->slotState.at(ch.day, ch.period) = int(value);
            break;
        case Field::Placed:
            if (CourseHours* e = c ? FindCourseHours(*c, ch.course) : nullptr) e->placed = float(value);
            break;
        case Field::BlockSlots:
            // The block's slot list is rebuilt from the recorded "d-p d-p" text.
            if (ElectiveBlock* b = findBlock(m, ch.owner)) b->slots = slotsFromText(text);
            break;
    }
}

// Shorthand for asking whether the edit's result is still in place.
bool HoldsAfter(const SchoolModel& m, const TimetableChange& ch) { return Holds(m, ch, ChangeSide::After); }

// Shorthand for taking one change back.
void RestoreBefore(SchoolModel& m, const TimetableChange& ch) { Restore(m, ch, ChangeSide::Before); }

}  // namespace kestrin
