/*
 * Reads and edits a class's pending slots 1..kPendingSlots, which may have gaps between filled
 * slots; EnsurePendingRoom builds on PendingRoom and only informs the user when room is short.
 */
#include "rules/pending_area.h"

#include "common/text_format.h"
#include "model/cell_ops.h"

namespace kestrin {

int PendingRoom(const SchoolClass& c) { return kPendingSlots - PendingCount(c); }

bool EnsurePendingRoom(const SchoolClass& c, int needed, Prompter* prompter) {
    if (PendingRoom(c) >= needed) return true;
    if (prompter)
        prompter->inform(Format("班级%s的待排课区已满(最多%d节课)，不能再移入课程，请先安排待排课区中的课程",
                                c.name.c_str(), kPendingSlots),
                         kReminderTitle);
    return false;
}

// Filled slots are counted in slot order: with slots 2 and 5 filled, row 2 gives slot 5, while row
// 0 or a row past the last filled slot gives 0.
int PendingSlotOfRow(const SchoolClass& c, int row) {
    int seen = 0;
    for (int i = 1; i <= kPendingSlots; ++i)
        if (!c.pending[i].empty() && ++seen == row) return i;
    return 0;
}

const std::string& PendingAtRow(const SchoolClass& c, int row) { return GetPending(c, PendingSlotOfRow(c, row)); }

bool RemovePendingExact(SchoolClass& c, std::string_view text) {
    for (int i = 1; i <= kPendingSlots; ++i)
        if (c.pending[i] == text) {
            c.pending[i].clear();
            return true;
        }
    return false;
}

}  // namespace kestrin
