// Writes the fuzz seeds that are built rather than kept as files: project
// files of the test schools and an old data folder in one input.
//
//   fuzz_seeds DIR   →  DIR/project/*.qvtbx, DIR/legacy/*
#include "folder_input.h"
#include "persist/archive_fixture.h"
#include "persist/legacy_folder_builder.h"
#include "persist/project_archive.h"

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
    return 0;
}
