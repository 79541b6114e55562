// Built without CBC: sectioning relies on the greedy layout and the simple
// lower bound.
#include "scheduler/sectioning_layout.h"

namespace kestrin {

bool ExactLayoutAvailable() { return false; }

LayoutOutcome SolveLayoutExactly(const LayoutProblem&, LayoutDeadline, const Layout*) { return {}; }

}  // namespace kestrin
