// Helpers of the pending area beyond the plain add and remove: room checks
// that keep a transfer from dropping a lesson, the packed rows the class view
// shows, and removal of exactly one lesson text.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string>
#include <string_view>

namespace kestrin {

// Empty slots left in the class's pending area.
int PendingRoom(const SchoolClass& c);

// Whether the class can take `needed` more pending lessons; when not, the
// user is told (when a prompter is given) and nothing else happens.
bool EnsurePendingRoom(const SchoolClass& c, int needed, Prompter* prompter);

// The text shown in row `row` (1-based) of the packed pending column: the
// row-th filled slot; "" past the last.
const std::string& PendingAtRow(const SchoolClass& c, int row);
// The slot (1..34) behind a packed row, or 0.
int PendingSlotOfRow(const SchoolClass& c, int row);

// Empties the first slot holding exactly this text; false when none does.
bool RemovePendingExact(SchoolClass& c, std::string_view text);

}  // namespace kestrin
