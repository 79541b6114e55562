/*
 * Frees a slot in one class by shifting lessons along chains. MoveTree::build collects the class's
 * movable lessons and grows a tree from an empty root slot through MoversInto. MoversInto may
 * already swap lessons elsewhere when a busy teacher can be given an exchange. FreeByChainFrom
 * asks the tree for the path to each candidate and validates the whole path with ValidateChain. It
 * then applies the path step by step from the root outward with ApplyChainStep, so each step lands
 * in the slot the previous step emptied. The checks called here pass a SilentPrompter or take
 * none, so nothing asks the user.
 */
#include "rules/move_tree.h"

#include "model/cell_text.h"
#include "rules/counting.h"
#include "rules/exchange_search.h"
#include "rules/hand_checks.h"
#include "rules/merged_lessons.h"
#include "rules/silent_prompter.h"
#include "rules/slot_check.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kestrin {

namespace {

// Only the first 20 slots of a chain are avoided when a lesson is moved aside; in a chain of 25
// slots, slots 20 to 24 may still be picked.
constexpr int kExcludedChainSlots = 20;

int moveCheck(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, DayPeriod to, bool cellTests,
              DayPeriod own) {
    std::string_view reason;
    // One flag turns on both cell tests, and `own` passes the lesson's current slot. The reason
    // text is discarded; only the returned code is used.
    return CheckSlot(m, c, e, m.options.minGrade(), to.day, to.period, reason, cellTests, cellTests, own.day,
                     own.period);
}

bool inFirstChainSlots(const MoveChain& chain, DayPeriod s) {
    const int n = std::min(chain.count, kExcludedChainSlots);
    return std::find(chain.slots.begin(), chain.slots.begin() + n, s) != chain.slots.begin() + n;
}

// A lesson the quiet class swap may shift: movable, not odd/even, not merged.
bool quietlyMovable(const SchoolModel& m, const SchoolClass& c, DayPeriod s) {
    const std::string& cell = c.timetable.at(s.day, s.period);
    // An empty cell has nothing to shift and never blocks a swap.
    if (cell.empty()) return true;
    return !HasOddEvenMarker(cell) && FindMergedGroup(m, c.name, CoursePart(cell)) == 0 &&
           IsMovableLesson(m, c, s.day, s.period);
}

// The lesson at `from` of class c may stand at `to`: course rules, teacher
// move rules and room, without asking anyone.
bool quietMoveFits(const SchoolModel& m, const SchoolClass& c, DayPeriod from, DayPeriod to) {
    const std::string& cell = c.timetable.at(from.day, from.period);
    if (cell.empty()) return true;
    SilentPrompter quiet;
    const std::string_view course = CoursePart(cell);
    // Daily and per-period maxima are skipped when the lesson keeps its day or its period, since
    // its count there does not change.
    return CheckCourseSlot(m, c, course, to.day, to.period, false, to.day == from.day, to.period == from.period,
                           quiet) &&
           CheckTeacherMove(m, m.FindTeacher(SplitCell(cell).head), false, from.day, from.period, to.day, to.period,
                            quiet) &&
           CheckRoomCapacity(m, c, course, to.day, to.period);
}

// Moves the lesson at `at` in class t2 to another slot of t2 outside the
// chain's times, swapping with what stands there.
bool moveAsideInOwnClass(SchoolModel& m, SchoolClass& t2, DayPeriod at, const MoveChain& chain) {
    if (!quietlyMovable(m, t2, at)) return false;
    bool moved = false;
    ForEachWeekSlot(m.info, [&](DayPeriod q) {
        // The first fitting slot wins: once `moved` is set, the rest of the week is passed over.
        // Also skipped are slots with state below 1, the lesson's own slot and the chain's times.
        if (moved || q == at || inFirstChainSlots(chain, q) || t2.slotState.at(q.day, q.period) < 1) return;
        // Both directions must fit because SwapClassCells exchanges the two cells.
        if (!quietlyMovable(m, t2, q) || !quietMoveFits(m, t2, at, q) || !quietMoveFits(m, t2, q, at)) return;
        moved = SwapClassCells(m, t2, at, q);
    });
    return moved;
}

// The slot can take the lesson now, with class and teacher free.
bool freedFor(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, const Teacher& teacher,
              DayPeriod s) {
    std::string_view reason;
    return c.timetable.at(s.day, s.period).empty() && teacher.timetable.at(s.day, s.period).empty() &&
           CanArrange(m, c, entry, m.options.minGrade(), s.day, s.period, reason, true);
}

}  // namespace

void MoveTree::build(SchoolModel& m, SchoolClass& c, DayPeriod root) {
    // Marks and node count are reset on every build, so one tree can be rebuilt for another root.
    // An invalid root leaves an empty tree, for which rootHasChildren is false.
    for (auto& row : marks_) row.fill(false);
    nodeCount_ = 0;
    if (!IsValidSlot(root.day, root.period)) return;
    nodes_[0] = Node{root, -1, {}, 0};
    nodeCount_ = 1;
    // The root is marked first, so no path can lead back into it.
    marks_[root.day][root.period] = true;
    // Kept in the tree because MoversInto may refresh it through its reference after an exchange
    // moves lessons.
    movers_ = FindMoverLessons(m, c);
    expand(m, c, 0);
}

void MoveTree::expand(SchoolModel& m, SchoolClass& c, int node) {
    const ExchangeSlotList movers = MoversInto(m, c, nodes_[node].slot, movers_);
    for (const DayPeriod s : movers) {
        // Stops at kMaxChildren children for this node or kMaxNodes nodes in all; the remaining
        // movers are dropped.
        if (nodes_[node].childCount == kMaxChildren || nodeCount_ == kMaxNodes) break;
        // A slot already in the tree is skipped, so each slot appears once and has a single path
        // to the root.
        if (marked(s)) continue;
        marks_[s.day][s.period] = true;
        nodes_[nodeCount_] = Node{s, node, {}, 0};
        nodes_[node].children[nodes_[node].childCount++] = static_cast<short>(nodeCount_);
        ++nodeCount_;
    }
    // All children of a node are added before any is expanded, then each is expanded in turn.
    // Earlier subtrees therefore take nodes first when the limit is reached.
    for (int i = 0; i < nodes_[node].childCount; ++i) expand(m, c, nodes_[node].children[i]);
}

std::optional<MoveChain> MoveTree::chainTo(DayPeriod slot) const {
    int at = -1;
    for (int i = 0; i < nodeCount_ && at < 0; ++i)
        if (nodes_[i].slot == slot) at = i;
    if (at < 0) return std::nullopt;
    MoveChain chain;
    // Walks parent links from the node up to the root (parent -1), then reverses; a node two
    // levels down gives {root, child, grandchild} with count 3. A path longer than kCapacity gives
    // no chain.
    for (int i = at; i >= 0; i = nodes_[i].parent) {
        if (chain.count == MoveChain::kCapacity) return std::nullopt;
        chain.slots[chain.count++] = nodes_[i].slot;
    }
    std::reverse(chain.slots.begin(), chain.slots.begin() + chain.count);
    return chain;
}

MoverLessons FindMoverLessons(const SchoolModel& m, SchoolClass& c) {
    MoverLessons movers;
    ForEachWeekSlot(m.info, [&](DayPeriod s) {
        const std::string& cell = c.timetable.at(s.day, s.period);
        // Lessons with an odd/even marker or without a course entry are never movers.
        if (cell.empty() || HasOddEvenMarker(cell)) return;
        const CourseHours* e = ClassLessonEntry(c, s);
        if (e && IsMovableLesson(m, c, s.day, s.period)) movers.entry[s.day][s.period] = e;
    });
    return movers;
}

ExchangeSlotList MoversInto(SchoolModel& m, SchoolClass& c, DayPeriod target) {
    MoverLessons movers = FindMoverLessons(m, c);
    return MoversInto(m, c, target, movers);
}

ExchangeSlotList MoversInto(SchoolModel& m, SchoolClass& c, DayPeriod target, MoverLessons& movers) {
    ExchangeSlotList list;
    // A target whose state is below 1 gets no movers.
    if (!IsValidSlot(target.day, target.period) || c.slotState.at(target.day, target.period) < 1) return list;
    // The rules' answer for a lesson moving to the target reads only its
    // course and whether it stays on its day or at its period.
    struct Answer {
        const CourseHours* entry;
        bool sameDay, samePeriod;
        int code;
    };
    std::vector<Answer> answers;
    ForEachWeekSlot(m.info, [&](DayPeriod s) {
        if (s == target) return;
        const CourseHours* e = movers.entry[s.day][s.period];
        if (!e) return;
        const bool sameDay = s.day == target.day, samePeriod = s.period == target.period;
        auto known = std::find_if(answers.begin(), answers.end(), [&](const Answer& a) {
            return a.entry == e && a.sameDay == sameDay && a.samePeriod == samePeriod;
        });
        // Answers are cached per course entry and same-day/same-period pair. For example, two
        // lessons of one course, both on days other than the target's and at periods other than
        // its period, share one CheckSlot call.
        const int code = known != answers.end() ? known->code : moveCheck(m, c, *e, target, false, s);
        if (known == answers.end()) answers.push_back({e, sameDay, samePeriod, code});
        if (code == kSlotOk) {
            list.push(s);
            return;
        }
        // Only a busy teacher is worth trying an exchange; other refusal codes drop the slot.
        const Teacher* busy = code == kCodeTeacherBusy ? m.FindTeacher(e->teacher) : nullptr;
        if (busy && CanExChangeX(m, *busy, target).found()) {
            list.push(s);
            // The exchange may have moved lessons: ask again from here on.
            movers = FindMoverLessons(m, c);
            answers.clear();
        }
    });
    return list;
}

bool ValidateChain(SchoolModel& m, SchoolClass& c, const MoveChain& chain) {
    // Step k moves the lesson at slots[k] into slots[k-1]; k starts at 1 because slot 0 is the
    // empty root.
    for (int k = 1; k < chain.count; ++k) {
        const DayPeriod from = chain.slots[k], to = chain.slots[k - 1];
        if (c.timetable.at(from.day, from.period).empty() || !IsMovableLesson(m, c, from.day, from.period))
            return false;
        const CourseHours* e = ClassLessonEntry(c, from);
        if (!e) return false;
        // Cell tests run only on the first step: later targets still hold the lessons that earlier
        // steps will move out, so those tests would fail now.
        const bool firstStep = k == 1;
        const int code = moveCheck(m, c, *e, to, firstStep, from);
        if (code == kSlotOk) continue;
        if (code != kCodeTeacherBusy) return false;
        const Teacher* busy = m.FindTeacher(e->teacher);
        if (!busy) return false;
        // The busy teacher's lesson at `to` is swapped within its own class to the slot
        // CanExChangeX found, and the step is checked again afterwards.
        const DayPeriod q = CanExChangeX(m, *busy, to);
        const LessonRef other = q.found() ? TeacherLessonAt(m, *busy, to) : LessonRef{};
        if (!other.found() || !SwapClassCells(m, *other.schoolClass, to, q)) return false;
        if (moveCheck(m, c, *e, to, firstStep, from) != kSlotOk) return false;
    }
    return true;
}

bool ApplyChainStep(SchoolModel& m, SchoolClass& c, DayPeriod from, DayPeriod to, const MoveChain& chain) {
    if (!IsValidSlot(from.day, from.period) || !IsValidSlot(to.day, to.period)) return false;
    // The target must already be empty; steps run root outward, so each one fills the slot the
    // previous step vacated.
    if (!c.timetable.at(to.day, to.period).empty()) return false;
    const std::string cell = c.timetable.at(from.day, from.period);
    if (cell.empty()) return false;
    Teacher* t = m.FindTeacher(SplitCell(cell).head);
    // The teacher's cell at `from` must read exactly this class's name with the course.
    if (!t || t->timetable.at(from.day, from.period) != MakeTeacherCell(c.name, CoursePart(cell))) return false;
    const bool sameDay = to.day == from.day, samePeriod = to.period == from.period;
    SilentPrompter quiet;
    // The teacher being occupied at `to` is ignored here and handled below by moving that lesson
    // aside. Day and period limits are ignored when the lesson keeps its day or period.
    if (!TeacherSlotFree(m, *t, to.day, to.period, sameDay, samePeriod, true) ||
        !CheckCourseSlot(m, c, CoursePart(cell), to.day, to.period, false, sameDay, samePeriod, quiet) ||
        !CheckClassSlot(m, c, to.day, to.period, false, false, quiet))
        return false;
    if (!t->timetable.at(to.day, to.period).empty()) {
        const LessonRef other = TeacherLessonAt(m, *t, to);
        // A lesson of this same class cannot be moved aside, and moving aside avoids the chain's
        // slots so it takes no place a later step needs.
        if (!other.found() || other.schoolClass == &c || !moveAsideInOwnClass(m, *other.schoolClass, to, chain))
            return false;
    }
    // Class cell and teacher cell move together, so both timetables keep naming the same slot.
    c.timetable.move(from.day, from.period, to.day, to.period);
    t->timetable.move(from.day, from.period, to.day, to.period);
    return true;
}

DayPeriod FreeByChainFrom(SchoolModel& m, SchoolClass& c, const CourseHours& entry, const Teacher& teacher,
                          DayPeriod root, const ExchangeSlotList& candidates) {
    MoveTree tree;
    tree.build(m, c, root);
    // A root without children has nothing that could move into it.
    if (!tree.rootHasChildren()) return kNoSlot;
    for (const DayPeriod target : candidates) {
        const std::optional<MoveChain> chain = tree.chainTo(target);
        // A chain of fewer than two slots is only the root and moves nothing.
        if (!chain || chain->count < 2 || !ValidateChain(m, c, *chain)) continue;
        // `reached` follows the last slot emptied: after step k succeeds, slots[k] is empty. If a
        // step fails, the loop stops and the slot emptied before it is tested.
        DayPeriod reached = chain->slots[0];
        for (int k = 1; k < chain->count; ++k) {
            if (!ApplyChainStep(m, c, chain->slots[k], chain->slots[k - 1], *chain)) break;
            reached = chain->slots[k];
        }
        // The emptied slot is returned only when class and teacher are free there and the entry
        // can be arranged. Otherwise the next candidate is tried against the tree as built.
        if (freedFor(m, c, entry, teacher, reached)) return reached;
    }
    return kNoSlot;
}

}  // namespace kestrin
