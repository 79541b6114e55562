// Runs a data workbook command on the worker thread for the command line,
// printing each progress step on stderr when asked ("[ 30%] 课程名单…").
#pragma once

#include "worker/report_queue.h"
#include "worker/worker.h"

#include <iostream>
#include <memory>

namespace kestrin::cli {

inline void RunDataWorkbookCommand(SchoolModel& model, std::unique_ptr<WorkerCommand> command, bool showProgress) {
    ReportQueue reports;
    Worker worker(model, reports);
    if (!worker.start(std::move(command))) return;
    while (auto report = reports.next()) {
        if (showProgress && report->text)
            std::cerr << "[" << (report->position < 100 ? " " : "") << report->position << "%] " << *report->text
                      << "\n";
        if (report->final) break;
    }
    worker.wait();  // the command's own result is set before its thread ends
}

}  // namespace kestrin::cli
