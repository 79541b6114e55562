// A long command that runs on the worker thread: the scheduling run, the
// data workbook import and export and the timetable workbooks.
#pragma once

#include "worker/progress.h"

#include <functional>
#include <memory>
#include <stop_token>

namespace kestrin {

// The worker hands the school to its command and never looks inside it.
class SchoolModel;

// The commands and the scale their progress runs on.
enum class WorkerCommandKind : int {
    ImportWorkbook = 1025,   // 0..100
    WriteTimetables = 1031,  // 0..teachers + classes
    ExportWorkbook = 1033,   // 0..100
    Schedule = 1039,         // 0..10000
};

inline constexpr int kPercentScale = 100;
inline constexpr int kScheduleScale = 10000;

class WorkerCommand {
public:
    virtual ~WorkerCommand() = default;
    // The position that ends the command (its scale's upper bound).
    virtual int finalValue() const = 0;
    // Does the work. A stop request is looked at between classes and between
    // phases; after one the command still performs its end steps (marks
    // released, stashes merged back, the conflict check), so the model is
    // consistent when it returns. Errors are reported by the command itself.
    virtual void run(SchoolModel& model, ProgressSink& progress, std::stop_token stop) = 0;
};

// A command made of a function, for commands that need no state of their own.
using WorkerFunction = std::function<void(SchoolModel&, ProgressSink&, std::stop_token)>;
std::unique_ptr<WorkerCommand> MakeWorkerCommand(int finalValue, WorkerFunction run);

}  // namespace kestrin
