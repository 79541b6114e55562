// Writes the fuzz seeds that are built rather than kept as files: project
// files of the test schools and an old data folder in one input.
//
//   fuzz_seeds DIR   →  DIR/project/*.qvtbx, DIR/legacy/*, DIR/xls/*.xls,
//                       DIR/xlsx/*.xlsx, DIR/data_import/*, DIR/edit/*
#include "edit_school.h"
#include "folder_input.h"
#include "workbook_text.h"

#include "editing/open_project.h"
#include "exchange/data_workbook.h"
#include "exchange/publication.h"
#include "persist/archive_fixture.h"
#include "persist/legacy_folder_builder.h"
#include "persist/project_archive.h"
#include "rules/silent_prompter.h"
#include "workbook/codecs.h"
#include "workbook/workbook_error.h"
#include "worker/progress.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace kestrin;

namespace {

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The folder's files joined as the legacy target reads them.
std::string folderInput(const fs::path& folder) {
    std::string input;
    for (const char* name : fuzz::kFolderFiles) {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        input += bytes.str();
        input += fuzz::kFileSeparator;
    }
    return input;
}

class NoProgress final : public ProgressSink {
public:
    void post(int, std::optional<std::string>) override {}
};

std::string bytesOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The data workbook the program exports for the school, in both formats and
// as lines for the import target. A school too wide for .xls gets no .xls.
void writeDataWorkbooks(const fs::path& dir, const std::string& name, const SchoolModel& school) {
    SilentPrompter prompter;
    NoProgress progress;
    spreadsheet::Workbook book;
    WriteDataWorkbook(school, book, prompter, progress);
    writeFile(dir / "data_import" / name, fuzz::WorkbookAsText(book));
    writeFile(dir / "xlsx" / (name + ".xlsx"), bytesOf(spreadsheet::encodeXlsx(book)));
    try {
        writeFile(dir / "xls" / (name + ".xls"), bytesOf(spreadsheet::encodeXls(book)));
    } catch (const spreadsheet::WorkbookError&) {}
}

// Scripts that name the edit school's classes, teachers, courses and slots.
void writeEditScripts(const fs::path& dir) {
    const SchoolModel school = fuzz::EditSchool();
    const SchoolClass& c = *school.classes.begin();
    const CourseHours& entry = *c.mainCourses.begin();
    const std::string cls = "class " + c.name + "\n";
    writeFile(dir / "edit" / "moves",
              cls + "click 1 2\nclick 1 3\nclick 2 4\nclick 3 5\nundo\nclick pending 1\nclick 1 1\n");
    writeFile(dir / "edit" / "answers",
              cls +
                  "ignore-limits on\nanswer yes\nclick 1 2\nclick 5 6\nanswer no\nclick 4 4\nclick 2 2\n"
                  "place-pending\nundo\nundo\n");
    writeFile(dir / "edit" / "teacher", "teacher " + entry.teacher + "\ntclick 1 2\ntclick 2 3\nsubstitute " + c.name +
                                            " " + entry.course + " " + entry.teacher + "\nanswer-text " +
                                            entry.teacher + "\n");
    writeFile(dir / "edit" / "fixed", "fix-classes " + c.name + "\nno-teacher off\nfix 1 3 " + entry.course +
                                          "\nunfix 1 3\nfix 2 2 " + entry.course + "\nto-ordinary\n");
}

// One request per route of the look-up server: the first byte picks the
// route (as server_request_fuzz.cpp numbers them), the rest is its body,
// path or query.
void writeServerRequests(const fs::path& dir, const SchoolModel& demo) {
    const std::string publication = PublicationText(BuildPublication(demo, "2026-12-14 08:00"));
    const std::vector<std::string> requests = {
        R"({"school":"000000","password":"secret"})",
        publication,
        "",
        R"({"version":1})",
        "{}",
        "",
        "初一(1)班",
        "name=%E7%8E%8B%E8%8A%B3&code=123456",
        "name=%E6%9D%8E%E9%9B%B7&code=654321",
        "name=%E7%8E%8B%E8%8A%B3&code=123456&week=2",
        "code=123456",
        EncodeProject(demo),
        "1",
        "kestrin_3.6.0_amd64.deb",
    };
    for (std::size_t route = 0; route < requests.size(); ++route)
        writeFile(dir / "server" / ("route" + std::to_string(route)),
                  std::string(1, static_cast<char>(route)) + requests[route]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds DIR\n";
        return 2;
    }
    const fs::path dir = argv[1];
    writeFile(dir / "project" / "rich.qvtbx", EncodeProject(testing::RichSchool()));
    writeFile(dir / "project" / "hand.qvtbx", testing::HandWrittenArchive());

    const fs::path folder = dir / "legacy-folder";
    fs::remove_all(folder);
    testing::LegacyFolderBuilder(folder)
        .school("砚川一中", 5, 8, "2024-2025", 2)
        .grade("初一", 2)
        .dayPeriods("初一", {8, 8, 6, 8, 8})
        .course("初一", "语文", 5, 1, 2)
        .course("初一", "音乐", 1, 0)
        .teacher("王芳", 5, "语文组")
        .teacher("李强")
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "音乐", "李强")
        .exclude("王芳", "李强")
        .doublePeriods("初一", "语文", 2)
        .merged("李强", "音乐", {"初一(1)班", "初一(2)班"})
        .blockClass("初一(1)班", 5, 7)
        .blockTeacher("李强", 1, 1)
        .placement("初一", "语文", 1, 1, 2)
        .fixedLesson("初一(2)班", 2, 2, "李强:音乐")
        .classCell("初一(1)班", 1, 1, "王芳:语文")
        .teacherCell("王芳", 1, 1, "初一(1)班:语文")
        .pending("初一(1)班", 3, "王芳:语文")
        .write();
    writeFile(dir / "legacy" / "school", folderInput(folder));
    fs::remove_all(folder);
    // A folder of data alone, before any timetable was made.
    testing::LegacyFolderBuilder(folder)
        .school("砚川二中", 6, 9, "2024-2025", 1)
        .grade("高一", 3)
        .course("高一", "数学", 6, 1, 1)
        .course("高一", "体育", 2, 0)
        .teacher("陈静", 6, "数学组")
        .teach("高一(1)班", "数学", "陈静")
        .write();
    writeFile(dir / "legacy" / "data-only", folderInput(folder));
    fs::remove_all(folder);

    SchoolModel demo;
    if (!LoadProject(demo, KESTRIN_DEMO)) {
        std::cerr << "cannot read " << KESTRIN_DEMO << "\n";
        return 1;
    }
    writeDataWorkbooks(dir, "demo", demo);
    SchoolShape wide;
    wide.grades = 6;
    wide.classesPerGrade = 12;
    wide.fillTimetables = true;
    writeDataWorkbooks(dir, "school72", GenerateSchool(wide));
    writeEditScripts(dir);
    writeServerRequests(dir, demo);
    return 0;
}
