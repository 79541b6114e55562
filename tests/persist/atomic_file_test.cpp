// The one writer of every file: what a failed or hostile save leaves behind.
#include "persist/atomic_file.h"
#include "common/system_error_text.h"
#include "editing/open_project.h"
#include "persist/project_archive.h"
#include "workbook/workbook_io.h"

#include "support/school_builder.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string rather
// than an error.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates or truncates the file and writes the text through a temporary stream, which is flushed
// and closed at the end of the statement.
void put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// True only when the folder holds exactly the given names. Any entry not in the list fails at
// once, and the final count catches listed names that are absent. A list with a repeated name can
// never match, because the count falls short.
bool onlyNames(const fs::path& folder, std::initializer_list<std::string> names) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++n;
        if (std::find(names.begin(), names.end(), e.path().filename().string()) == names.end()) return false;
    }
    return n == names.size();
}

// Every temporary name the writer tries: a symlink is planted at each.
fs::path firstTryName(const fs::path& target, int attempt) {
    // For target "data.qvtbx" and attempt 0 this gives ".data.qvtbx.try0" in the same folder as
    // the target.
    return target.parent_path() / ("." + target.filename().string() + ".try" + std::to_string(attempt));
}

TEST(AtomicFile, APlantedLinkAtATemporaryNameIsNeverFollowed) {
    ScratchFolder dir;
    put(dir / "victim", "keep");
    const fs::path target = dir / "data.qvtbx";
    // Links for attempts 0, 1 and 2 all point at the victim, so each of these names is already
    // taken before the write starts.
    for (int attempt : {0, 1, 2}) fs::create_symlink(dir / "victim", firstTryName(target, attempt));
    FileCalls calls;
    calls.temporaryName = firstTryName;
    // The write must still succeed, with the new bytes at the target, whichever name the writer
    // ends up using.
    const Result r = WriteFileAtomically(target, "new", calls);
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_EQ(contentOf(dir / "victim"), "keep") << "the link's target is untouched";
    // Only the first link is checked. Its survival shows that the writer neither removed nor
    // replaced it.
    EXPECT_TRUE(fs::is_symlink(firstTryName(target, 0))) << "the planted links stay as they were";
}

TEST(AtomicFile, AWorkbookSaveNeverFollowsALinkBesideItsTarget) {
    // Workbooks once went through a fixed temporary name; now they share the writer.
    ScratchFolder dir;
    put(dir / "victim", "keep");
    // A link named after the target plus a temporary suffix points at the victim. The save must
    // leave the victim as it was and still produce a workbook that loads.
    fs::create_symlink(dir / "victim", dir / "book.xls.kestrin-tmp");
    spreadsheet::Workbook book(spreadsheet::FileFormat::Xls);
    book.addSheet("表");
    ASSERT_TRUE(spreadsheet::saveWorkbook(book, dir / "book.xls").ok());
    EXPECT_EQ(contentOf(dir / "victim"), "keep");
    EXPECT_TRUE(spreadsheet::loadWorkbook(dir / "book.xls").workbook);
}

TEST(AtomicFile, ASaveKeepsTheOldFilesPermissions) {
    ScratchFolder dir;
    SchoolModel m = testing::SchoolBuilder().grade("初一", 2).course("初一", "语文", 5).build();
    const fs::path file = dir / "私有.qvtbx";
    ASSERT_TRUE(SaveProject(m, file).ok);
    // The file is narrowed to 0600 between the two saves, so the second save, which replaces the
    // file, has to carry these bits over.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(SaveProject(m, file).ok);
    // Masking with perms::all drops the set-id and sticky bits, so only the nine
    // read/write/execute bits are compared.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A new file gets what the user's file-creation mask allows, as before.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(SaveProject(m, dir / "新.qvtbx").ok);
    ::umask(mask);
    EXPECT_EQ(fs::status(dir / "新.qvtbx").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// A write that stops with a full disk after part of the bytes.
ssize_t diskFullAfterFour(int fd, const void* data, std::size_t size) {
    // A request for more than four bytes writes just four and reports that, a short write; only a
    // request for four or fewer fails with ENOSPC. A writer that keeps writing the remainder of
    // the 25-byte text below gets 4 bytes six times. It then fails on the last byte, with 24 bytes
    // already in its temporary file.
    if (size <= 4) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, 4);
}

TEST(AtomicFile, AFailedSaveSaysWhyAndLeavesTheOldFile) {
    struct Case {
        const char* name;
        bool folderAtTarget;  // else the disk fills up
        int error;
    };
    // Two failures at different points: a folder where the file should go, reported as EISDIR, and
    // a write that runs out of space, reported as ENOSPC.
    for (const Case& k : {Case{"a folder named like the target", true, EISDIR}, Case{"a full disk", false, ENOSPC}}) {
        SCOPED_TRACE(k.name);
        ScratchFolder dir;
        const fs::path target = dir / "课表.qvtbx";
        FileCalls calls;
        if (k.folderAtTarget)
            fs::create_directory(target);
        else {
            put(target, "old bytes");
            calls.write = diskFullAfterFour;
        }
        const Result r = WriteFileAtomically(target, "new bytes, more than four", calls);
        EXPECT_FALSE(r.ok());
        // The reason must carry both the system error in the user's words and the full target
        // path.
        EXPECT_NE(r.reason().find(SystemErrorText(k.error)), std::string::npos) << r.reason();
        EXPECT_NE(r.reason().find(target.string()), std::string::npos) << r.reason();
        if (k.folderAtTarget)
            EXPECT_TRUE(fs::is_directory(target));
        else
            EXPECT_EQ(contentOf(target), "old bytes");
        // Whichever step failed, the temporary file is gone, so the folder holds only the target
        // name (the folder or the old file).
        EXPECT_TRUE(onlyNames(dir.path(), {"课表.qvtbx"})) << "no temporary file is left";
    }
}

TEST(AtomicFile, SaveFailuresReachTheUserWithTheirCause) {
    ScratchFolder dir;
    SchoolModel m = testing::SchoolBuilder().grade("初一", 1).course("初一", "语文", 5).build();
    fs::create_directory(dir / "占用.qvtbx");
    // The name is given without an extension, and the clash is at "占用.qvtbx". The EISDIR therefore
    // shows that SaveProject adds the project extension before writing.
    const ArchiveResult project = SaveProject(m, dir / "占用");
    EXPECT_FALSE(project.ok);
    EXPECT_NE(project.reason.find(SystemErrorText(EISDIR)), std::string::npos) << project.reason;

    fs::create_directory(dir / "占用.xls");
    spreadsheet::Workbook book(spreadsheet::FileFormat::Xls);
    book.addSheet("表");
    // The workbook save reports its failure through SaveResult::error, and the same system text
    // must appear there.
    const spreadsheet::SaveResult workbook = spreadsheet::saveWorkbook(book, dir / "占用.xls");
    EXPECT_FALSE(workbook.ok());
    EXPECT_NE(workbook.error.find(SystemErrorText(EISDIR)), std::string::npos) << workbook.error;
}

TEST(AtomicFile, CommonSystemErrorsAreNamedInChinese) {
    const std::pair<int, const char*> cases[] = {
        {ENOSPC, "磁盘空间不足"},
        {EACCES, "没有权限访问该文件或文件夹"},
        {EROFS, "磁盘或文件夹是只读的"},
        {EBUSY, "文件正在被其他程序使用"},
        {ETXTBSY, "文件正在被其他程序使用"},
        {ENAMETOOLONG, "文件路径太长"},
        {ENOENT, "文件或文件夹不存在"},
        {EMLINK, "链接数太多"},
        {ELOOP, "符号链接太多，可能链接成了环"},
    };
    // Each error is checked twice, as a plain errno value and as a std::error_code of the generic
    // category, and both forms must give the same text. EBUSY and ETXTBSY map to one shared text.
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(SystemErrorText(error), text) << error;
        EXPECT_EQ(SystemErrorText(std::error_code(error, std::generic_category())), text) << error;
    }
    // EXDEV has no entry of its own, so the expected text is the fixed prefix joined to strerror's
    // message for it.
    EXPECT_EQ(SystemErrorText(EXDEV), std::string("系统错误：") + std::strerror(EXDEV))
        << "the rest in the system's words";
}

}  // namespace
}  // namespace kestrin
