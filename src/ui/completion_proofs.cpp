/*
 * Runs proofs on one BackgroundJobs queue and carries each proof's line back to the window's
 * thread. prove wraps the receiver in a QPointer so that the queued delivery can tell whether it
 * still exists, and uses the status bar when it does not. The window owns the single instance,
 * which of finds again by its object name.
 */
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
    // Looked up among direct children by name; a new instance is parented to the window, which
    // owns it.
    if (auto* found = window.findChild<CompletionProofs*>(kObjectName, Qt::FindDirectChildrenOnly)) return *found;
    return *new CompletionProofs(window);
}

void CompletionProofs::prove(Proof proof, QObject* receiver, std::function<void(const QString&)> deliver) {
    // Made and read on the window's thread only; the proof's thread just carries it.
    struct Delivery {
        QPointer<QObject> target;
        std::function<void(const QString&)> deliver;
    };
    auto delivery = std::make_shared<Delivery>(Delivery{receiver, std::move(deliver)});
    jobs_.post([this, proof = std::move(proof), delivery](std::stop_token stop) {
        const std::string line = proof(stop);
        // An empty line or a stop request delivers nothing.
        if (line.empty() || stop.stop_requested()) return std::string();
        // Queued to this object's thread, the window's, so the receiver check and the widget calls
        // both run there.
        QMetaObject::invokeMethod(
            this,
            [this, delivery, text = QString::fromStdString(line)] {
                if (delivery->target)
                    delivery->deliver(text);
                else
                    window_.statusBar()->showMessage(text, kStatusMilliseconds);
            },
            Qt::QueuedConnection);
        return std::string();
    });
}

}  // namespace kestrin::ui
