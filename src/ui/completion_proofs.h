// The proofs a completion pass leaves open (floors known only as bounds)
// go on after its window shows the result: one thread beside the program
// works on them from the pass's own copy of the programs, never the school,
// and the line it ends with goes to the pass's window, or to the status bar
// once that window is closed. Closing the program asks the proof under way
// to stop between the solver's parts and waits for it.
#pragma once

#include "scheduler/completion.h"
#include "worker/background_jobs.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

class QMainWindow;

namespace kestrin::ui {

// The time a proof after the window's result may take.
inline constexpr double kWindowProofSeconds = 30;

// The line the pass's window shows while the proof runs.
inline constexpr const char* kProofRunningLine = "补排结果之后的证明：正在进行，结果出来后显示在这里......";

class CompletionProofs final : public QObject {
    Q_OBJECT
public:
    explicit CompletionProofs(QMainWindow& window);
    // The main window's one instance, made on first use.
    static CompletionProofs& of(QMainWindow& window);

    // The work of one proof: its line ("" when nothing came of it).
    using Proof = std::function<std::string(std::stop_token)>;
    // Runs the proof beside the program; `deliver` gets its line on the
    // window's thread while `receiver` lives, else the status bar does.
    void prove(Proof proof, QObject* receiver, std::function<void(const QString&)> deliver);
    // Waits until every proof posted so far has ended (its line is queued).
    void drain() { jobs_.drain(); }

private:
    QMainWindow& window_;
    BackgroundJobs jobs_;  // last: its thread ends before the rest goes
};

}  // namespace kestrin::ui
