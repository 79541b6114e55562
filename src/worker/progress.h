// Progress of a long command: a position on the command's own scale and,
// now and then, a status line. A report without text leaves the status line
// as it was. The report with the command's final value is the last one.
#pragma once

#include <optional>
#include <string>

namespace kestrin {

struct ProgressReport {
    int position = 0;
    std::optional<std::string> text;
    bool final = false;  // the command has ended; the model is free again
};

// Where a command sends its progress (on the worker thread).
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void post(int position, std::optional<std::string> text = std::nullopt) = 0;
};

// Where the worker delivers the reports. Called on the worker thread, one
// report at a time; the desktop program forwards each one to its window
// thread, the command line and tests queue them.
class ReportReceiver {
public:
    virtual ~ReportReceiver() = default;
    virtual void receive(ProgressReport report) = 0;
};

}  // namespace kestrin
