// Chains of moves inside one class. A move tree is rooted at an empty slot;
// the children of a node are the slots whose lessons could move into it.
// A chain is the path from the root to a node: applying it shifts each
// lesson one step towards the root and frees the node's slot.
#pragma once

#include "model/school_model.h"
#include "rules/exchange_slots.h"

#include <array>
#include <optional>

namespace kestrin {

// Root first; slot 0 is empty, each later slot holds a lesson that moves to
// the slot before it.
struct MoveChain {
    static constexpr int kCapacity = 34;
    std::array<DayPeriod, kCapacity> slots{};
    int count = 0;
};

// The class's lessons that may move at all, by slot: their entries (null
// where the slot is empty, odd/even, fixed, merged, in a double period or
// of a locked teacher).
struct MoverLessons {
    std::array<std::array<const CourseHours*, kGridCols>, kGridRows> entry{};
};
MoverLessons FindMoverLessons(const SchoolModel& m, SchoolClass& c);

class MoveTree {
public:
    static constexpr int kMaxChildren = 34;
    static constexpr int kMaxNodes = ExchangeSlotList::kCapacity + 1;

    // Builds the tree depth first with fresh visited marks. Building may
    // already move lessons (see MoversInto).
    void build(SchoolModel& m, SchoolClass& c, DayPeriod root);
    bool rootHasChildren() const { return nodeCount_ > 0 && nodes_[0].childCount > 0; }
    // The path root..slot when the slot is in the tree and the path fits a chain.
    std::optional<MoveChain> chainTo(DayPeriod slot) const;

private:
    struct Node {
        DayPeriod slot;
        int parent = -1;
        std::array<short, kMaxChildren> children{};
        int childCount = 0;
    };
    void expand(SchoolModel& m, SchoolClass& c, int node);
    bool marked(DayPeriod s) const { return marks_[s.day][s.period]; }

    std::array<Node, kMaxNodes> nodes_{};
    int nodeCount_ = 0;
    std::array<std::array<bool, kGridCols>, kGridRows> marks_{};
    MoverLessons movers_;
};

// Slots of the class whose lesson could move to `target` under the rules at
// quality mode. A lesson whose teacher is busy at the target is listed when
// that teacher's other lesson there can be given a new place (a swap made by
// CanExChangeX2 on the way stays made).
ExchangeSlotList MoversInto(SchoolModel& m, SchoolClass& c, DayPeriod target);
// The same with the movable lessons found before; they are found again when
// an exchange on the way moved lessons.
ExchangeSlotList MoversInto(SchoolModel& m, SchoolClass& c, DayPeriod target, MoverLessons& movers);

// Checks every step of the chain before anything moves; a first step whose
// teacher is busy at the root is freed on the spot by moving that lesson.
bool ValidateChain(SchoolModel& m, SchoolClass& c, const MoveChain& chain);

// Moves the lesson at `from` to the empty `to` of the same class, first
// moving its teacher's lesson at `to` elsewhere in that lesson's class (never
// to a time the chain uses). False, with nothing moved, when it cannot.
bool ApplyChainStep(SchoolModel& m, SchoolClass& c, DayPeriod from, DayPeriod to, const MoveChain& chain);

// One root of the full search: builds its tree and tries the candidates in
// order; returns the freed slot, or (0, 0).
DayPeriod FreeByChainFrom(SchoolModel& m, SchoolClass& c, const CourseHours& entry, const Teacher& teacher,
                          DayPeriod root, const ExchangeSlotList& candidates);

}  // namespace kestrin
