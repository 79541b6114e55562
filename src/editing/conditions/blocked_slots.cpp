/*
 * Edits the blocked, fixed and free states of class or teacher slot grids for the slot pages.
 * grid() finds a name's SlotGrid according to owner_, and targets() lists the shown row first,
 * then the ticked rows that exist. click, paint, toggleDay and togglePeriod each choose a state
 * and end in apply. apply drops fixed cells, asks once about several rows and writes the state to
 * every target row. unlock frees the remaining states of every target row after a question.
 */
#include "editing/conditions/blocked_slots.h"

#include "common/text_format.h"
#include "editing/timetable_display.h"

#include <algorithm>
#include <set>

namespace kestrin {
namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : "、") + n;
    return text;
}

}  // namespace

BlockedSlotsSession::BlockedSlotsSession(SchoolModel& model, Prompter& prompter, SlotOwner owner)
    : m_(model), prompter_(prompter), owner_(owner) {}

SlotGrid* BlockedSlotsSession::grid(std::string_view name) {
    if (owner_ == SlotOwner::Class) {
        SchoolClass* c = m_.FindClass(name);
        return c ? &c->slotState : nullptr;
    }
    Teacher* t = m_.FindTeacher(name);
    return t ? &t->slotState : nullptr;
}

const SlotGrid* BlockedSlotsSession::grid(std::string_view name) const {
    // The const overload reuses the non-const lookup and hands the result back as a const pointer.
    return const_cast<BlockedSlotsSession*>(this)->grid(name);
}

std::vector<std::string> BlockedSlotsSession::targets() const {
    std::vector<std::string> rows;
    // A ticked name equal to the shown row, or already listed, is skipped, so no row is changed
    // twice.
    if (grid(current_)) rows.push_back(current_);
    for (const std::string& n : ticked_)
        if (grid(n) && std::find(rows.begin(), rows.end(), n) == rows.end()) rows.push_back(n);
    return rows;
}

std::string BlockedSlotsSession::caption() const {
    if (current_.empty()) return {};
    const std::vector<std::string> rows = targets();
    // One target gives "name不排课表"; two or more list every target, the shown row included, with
    // their count.
    if (rows.size() < 2) return current_ + kBlockedCaptionSuffix;
    const char* format =
        owner_ == SlotOwner::Class ? "%s[将对:%s等%d个班级执行相同操作]" : "%s[将对:%s等%d名教师执行相同操作]";
    return Format(format, current_.c_str(), Joined(rows).c_str(), static_cast<int>(rows.size()));
}

std::string BlockedSlotsSession::cellText(int day, int period) const {
    const SlotGrid* g = grid(current_);
    // An unknown row or an invalid slot shows as empty.
    if (!g || !IsValidSlot(day, period)) return {};
    switch (g->at(day, period)) {
        case kSlotBlocked: return kBlockedText;
        case kSlotFixed: return kFixedText;
        default: return {};
    }
}

int BlockedSlotsSession::days() const { return ShownDays(m_.info); }
int BlockedSlotsSession::periods() const { return ShownPeriods(m_.info); }

std::vector<std::string> BlockedSlotsSession::rowLabels() const {
    std::vector<std::string> labels;
    for (int p = 1; p <= periods(); ++p) labels.push_back(m_.info.rowLabel(p));
    return labels;
}

// The first change that reaches two or more rows asks once; the answer is
// not asked again while the program runs.
bool BlockedSlotsSession::confirmSeveral(const std::vector<std::string>& rows) {
    if (rows.size() < 2 || askedAboutSeveral_) return true;
    // The flag is set before asking, so a declined question is not asked again either.
    askedAboutSeveral_ = true;
    const char* head = owner_ == SlotOwner::Class ? "您即将对选中的以下班级执行相同的操作："
                                                  : "您即将对选中的以下教师执行相同的操作：";
    return prompter_.askYesNo(head + Joined(rows) + kSameChangeTail, kSameChangeTitle);
}

// Sets the cells to the state in every target row. Fixed lessons are kept,
// each kind of refusal told once per gesture.
bool BlockedSlotsSession::apply(const std::vector<Slot>& cells, int state) {
    SlotGrid* shown = grid(current_);
    if (!shown) return false;
    std::vector<Slot> open;
    for (const Slot& s : cells)
        if (IsValidSlot(s.day, s.period) && shown->at(s.day, s.period) != kSlotFixed) open.push_back(s);
    // Only the shown row decides which cells are dropped; the notice comes once, before the
    // question about several rows.
    if (open.size() < cells.size()) prompter_.inform(kFixedHere, kReminderTitle);
    if (open.empty()) return false;
    const std::vector<std::string> rows = targets();
    if (!confirmSeveral(rows)) return false;
    std::set<std::string> told;
    for (const std::string& name : rows) {
        SlotGrid& g = *grid(name);
        for (const Slot& s : open) {
            int& slot = g.at(s.day, s.period);
            // Another target row may hold a fixed lesson where the shown row does not. That slot
            // is kept, and the `told` set names each such row only once per call.
            if (slot != kSlotFixed) {
                slot = state;
            } else if (told.insert(name).second) {
                prompter_.inform(Format(kFixedInOther, name.c_str()), kReminderTitle);
            }
        }
    }
    // Success is reported once the question passes, even if other rows kept every slot.
    return true;
}

bool BlockedSlotsSession::click(int day, int period) { return paint({{day, period}}); }

bool BlockedSlotsSession::paint(const std::vector<Slot>& cells) {
    // The first cell that can change decides: "不排" opens, anything else blocks.
    const auto first = std::find_if(cells.begin(), cells.end(),
                                    [&](const Slot& s) { return cellText(s.day, s.period) != kFixedText; });
    // Fixed cells are passed over. A drag that starts on "固定课" and then crosses "不排" opens; if
    // every cell is fixed it blocks, and apply drops them all.
    const bool opens = first != cells.end() && cellText(first->day, first->period) == kBlockedText;
    return !cells.empty() && apply(cells, opens ? kSlotFree : kSlotBlocked);
}

bool BlockedSlotsSession::toggle(const std::vector<Slot>& line) {
    const SlotGrid* shown = grid(current_);
    if (!shown) return false;
    // Fixed slots count as blocked, so a line holding only blocked and fixed slots opens its
    // blocked ones.
    const bool allBlocked = std::all_of(line.begin(), line.end(), [&](const Slot& s) {
        const int v = shown->at(s.day, s.period);
        return v == kSlotBlocked || v == kSlotFixed;
    });
    std::vector<Slot> changeable;
    for (const Slot& s : line)
        if (shown->at(s.day, s.period) != kSlotFixed) changeable.push_back(s);
    if (changeable.empty()) return false;
    return apply(changeable, allBlocked ? kSlotFree : kSlotBlocked);
}

bool BlockedSlotsSession::toggleDay(int day) {
    std::vector<Slot> line;
    for (int p = 1; p <= periods(); ++p) line.push_back({day, p});
    // The line covers only the shown periods, and toggle runs only for a valid day.
    return IsValidDay(day) && toggle(line);
}

bool BlockedSlotsSession::togglePeriod(int period) {
    std::vector<Slot> line;
    for (int d = 1; d <= days(); ++d) line.push_back({d, period});
    return IsValidPeriod(period) && toggle(line);
}

bool BlockedSlotsSession::unlock() {
    const std::vector<std::string> rows = targets();
    if (rows.empty() || !prompter_.askYesNo(kUnlockQuestion, kReminderTitle)) return false;
    for (const std::string& name : rows) {
        SlotGrid& g = *grid(name);
        // Unlike the other edits, this covers all kMaxDays by kMaxUsablePeriods slots, not just
        // the shown ones, and asks nothing about several rows.
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxUsablePeriods; ++p)
                if (g.at(d, p) != kSlotBlocked && g.at(d, p) != kSlotFixed) g.at(d, p) = kSlotFree;
    }
    return true;
}

}  // namespace kestrin
