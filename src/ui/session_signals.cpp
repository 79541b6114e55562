/*
 * Registers itself with the session for its whole lifetime and re-emits each projectChanged as the
 * changed signal; the session must outlive it.
 */
#include "ui/session_signals.h"

namespace kestrin::ui {

SessionSignals::SessionSignals(ProjectSession& session, QObject* parent) : QObject(parent), session_(session) {
    session_.addObserver(*this);
}

SessionSignals::~SessionSignals() { session_.removeObserver(*this); }

void SessionSignals::projectChanged(const ChangeFlags& flags) { Q_EMIT changed(flags); }

}  // namespace kestrin::ui
