// Hands the worker's progress reports to the window thread: each report
// becomes a queued signal, so the window never waits for the worker and
// the worker never waits for the window.
#pragma once

#include "worker/progress.h"

#include <QObject>
#include <QString>

namespace kestrin::ui {

class ReportForwarder final : public QObject, public ReportReceiver {
    Q_OBJECT
public:
    using QObject::QObject;
    void receive(ProgressReport report) override;

Q_SIGNALS:
    // hasText is false for a report that leaves the status line as it was.
    void reported(int position, const QString& text, bool hasText, bool final);
};

}  // namespace kestrin::ui
