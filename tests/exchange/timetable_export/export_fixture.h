// A small scheduled school for the timetable export tests, and reading a
// written workbook back.
#pragma once

#include "support/school_builder.h"
#include "workbook/workbook_io.h"
#include "worker/progress.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrin::testing {

// Two classes of 初一; 王芳 (语文组) teaches 语文 in both, 赵敏 (no group)
// teaches 音乐 in (1), which uses the public room 音乐室.
inline SchoolModel ExportSchool(int days = 5) {
    SchoolModel m = SchoolBuilder()
                        .calendar(days, 0, 4, 3, 0)
                        .grade("初一", 2)
                        .course("初一", "语文", 5)
                        .course("初一", "音乐", 2, 0)
                        .teacher("王芳", "语文组")
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "王芳")
                        .teach("初一(1)班", "音乐", "赵敏")
                        .teach("初一(2)班", "音乐", "赵敏")
                        .lesson("初一(1)班", 1, 1, "语文")
                        .lesson("初一(2)班", 1, 2, "语文")
                        .lesson("初一(1)班", 3, 5, "音乐")
                        .lesson("初一(2)班", 2, 7, "音乐")
                        .build();
    PublicRoom* room = m.AddRoom("音乐室", 1);
    room->classes = {"初一(1)班"};
    room->courses = {"音乐"};
    return m;
}

inline spreadsheet::Workbook ReadBack(const std::filesystem::path& path) {
    spreadsheet::LoadResult r = spreadsheet::loadWorkbook(path);
    if (!r) throw std::runtime_error("cannot read " + path.string() + ": " + r.error);
    return std::move(*r.workbook);
}

// Keeps every progress report.
struct RecordingSink final : ProgressSink {
    std::vector<ProgressReport> reports;
    void post(int position, std::optional<std::string> text) override {
        reports.push_back({position, std::move(text), false});
    }
};

}  // namespace kestrin::testing
