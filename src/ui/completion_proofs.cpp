#include "ui/completion_proofs.h"

#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>
#include <QStatusBar>

namespace kestrin::ui {

namespace {
constexpr const char* kObjectName = "completionProofs";
constexpr int kStatusMilliseconds = 30000;
}  // namespace

CompletionProofs::CompletionProofs(QMainWindow& window)
    : QObject(&window), window_(window), jobs_([](const std::string&) {}) {
    setObjectName(kObjectName);
}

CompletionProofs& CompletionProofs::of(QMainWindow& window) {
    if (auto* found = window.findChild<CompletionProofs*>(kObjectName, Qt::FindDirectChildrenOnly)) return *found;
    return *new CompletionProofs(window);
}

bool CompletionProofs::prove(std::shared_ptr<const CompletionResult> result, QObject* receiver,
                             std::function<void(const QString&)> deliver, double seconds) {
    if (!result || !result->openProofs || seconds <= 0) return false;
    QPointer<QObject> target(receiver);
    jobs_.post([this, result = std::move(result), target, deliver = std::move(deliver), seconds](std::stop_token stop) {
        const std::string line = ProveAfterResult(*result, seconds, stop);
        if (line.empty() || stop.stop_requested()) return std::string();
        // Back on the window's thread, where the receiver may have gone meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, target, deliver, text = QString::fromStdString(line)] {
                if (target)
                    deliver(text);
                else
                    window_.statusBar()->showMessage(text, kStatusMilliseconds);
            },
            Qt::QueuedConnection);
        return std::string();
    });
    return true;
}

}  // namespace kestrin::ui
