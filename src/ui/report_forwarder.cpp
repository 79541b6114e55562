/*
 * Re-emits each progress report as a signal; absent text becomes an empty string with hasText
 * false.
 */
#include "ui/report_forwarder.h"

namespace kestrin::ui {

void ReportForwarder::receive(ProgressReport report) {
    const bool hasText = report.text.has_value();
    Q_EMIT reported(report.position, hasText ? QString::fromStdString(*report.text) : QString(), hasText, report.final);
}

}  // namespace kestrin::ui
