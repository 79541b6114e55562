// Where a save lands: through symbolic links, never over a read-only file,
// and what it clears away of earlier saves that were killed half-way.
#include "persist/save_target.h"
#include "common/system_error_text.h"
#include "persist/project_archive.h"
#include "workbook/workbook_io.h"

#include "support/school_builder.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes in binary mode and replaces any earlier content. The parent folder must already exist,
// which is why 存档 is created before each case builds its links.
void put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Lists only the names directly inside the folder, without following links or entering subfolders.
// The list is sorted so comparisons do not depend on iteration order.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

SchoolModel smallSchool() { return testing::SchoolBuilder().grade("初一", 2).course("初一", "语文", 5).build(); }

TEST(SaveTarget, ASaveThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
    // Each case builds its own link layout in a fresh folder and reports which file the save must
    // land in.
    struct Case {
        const char* name;
        // Makes the link(s) in `dir` and gives the link saved to and the file it names.
        std::function<std::pair<fs::path, fs::path>(const fs::path& dir)> make;
    };
    const Case cases[] = {
        {"a relative link into another folder",
         [](const fs::path& dir) {
             put(dir / "存档" / "课表.qvtbx", "old");
             fs::create_symlink("存档/课表.qvtbx", dir / "链接.qvtbx");
             return std::pair{dir / "链接.qvtbx", dir / "存档" / "课表.qvtbx"};
         }},
        {"an absolute link to a link",
         [](const fs::path& dir) {
             put(dir / "存档" / "课表.qvtbx", "old");
             fs::create_symlink("课表.qvtbx", dir / "存档" / "中间.qvtbx");
             fs::create_symlink(dir / "存档" / "中间.qvtbx", dir / "链接.qvtbx");
             return std::pair{dir / "链接.qvtbx", dir / "存档" / "课表.qvtbx"};
         }},
        {"a link to a file not written yet",
         [](const fs::path& dir) {
             fs::create_symlink("存档/新.qvtbx", dir / "链接.qvtbx");
             return std::pair{dir / "链接.qvtbx", dir / "存档" / "新.qvtbx"};
         }},
    };
    const SchoolModel school = smallSchool();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        fs::create_directory(dir / "存档");
        const auto [link, named] = c.make(dir.path());
        // Records the names in 存档 before saving. The named file's own name is added below only
        // when the case had not created that file yet.
        const std::vector<std::string> before = namesIn(dir / "存档");
        // The link's text is kept to prove the save left the link itself unchanged.
        const fs::path linkText = fs::read_symlink(link);

        const ArchiveResult saved = SaveProject(school, link);
        ASSERT_TRUE(saved.ok) << saved.reason;
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(link), linkText);
        EXPECT_TRUE(contentOf(named) == EncodeProject(school)) << "the file the link names holds the project";
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"存档", "链接.qvtbx"}))
            << "no temporary file beside the link";
        std::vector<std::string> expected = before;
        // In the third case the named file appears only after the save, so its name is added to
        // the expected list here.
        if (!std::count(expected.begin(), expected.end(), named.filename().string()))
            expected.push_back(named.filename().string());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(dir / "存档"), expected) << "no temporary file beside the file";
    }
}

TEST(SaveTarget, ALoopOfLinksIsRefusedWithItsCause) {
    ScratchFolder dir;
    fs::create_symlink("乙.qvtbx", dir / "甲.qvtbx");
    fs::create_symlink("甲.qvtbx", dir / "乙.qvtbx");
    // 甲 and 乙 name each other, so resolving either one never reaches a file.
    const ArchiveResult saved = SaveProject(smallSchool(), dir / "甲.qvtbx");
    EXPECT_FALSE(saved.ok);
    // The reason must carry the system's text for ELOOP, the too-many-levels-of-links error.
    EXPECT_NE(saved.reason.find(SystemErrorText(ELOOP)), std::string::npos) << saved.reason;
    EXPECT_TRUE(fs::is_symlink(dir / "甲.qvtbx"));
}

TEST(SaveTarget, AReadOnlyProjectFileIsNotReplaced) {
    ScratchFolder dir;
    const fs::path file = dir / "定稿.qvtbx";
    put(file, "the final timetable");
    // Grants read permission only, to owner, group and others, so nobody has write permission.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const ArchiveResult saved = SaveProject(smallSchool(), file);
    EXPECT_FALSE(saved.ok);
    // The reason must contain both the read-only wording and the file's full path.
    EXPECT_NE(saved.reason.find("只读"), std::string::npos) << saved.reason;
    EXPECT_NE(saved.reason.find(file.string()), std::string::npos) << saved.reason;
    EXPECT_EQ(contentOf(file), "the final timetable");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"定稿.qvtbx"})) << "no temporary file is left";

    // Reached through a link, the file named is just as protected.
    fs::create_symlink("定稿.qvtbx", dir / "链接.qvtbx");
    // The save resolves the link and refuses the read-only file it names, so the file's content
    // stays.
    EXPECT_FALSE(SaveProject(smallSchool(), dir / "链接.qvtbx").ok);
    EXPECT_EQ(contentOf(file), "the final timetable");
}

// Sets a file's change time `seconds` into the past.
void age(const fs::path& file, int seconds) {
    // Sets both timespec entries, access and modification, to the same moment. AT_SYMLINK_NOFOLLOW
    // ages a link itself rather than the file it names, which the linked leftover below needs.
    const std::time_t then = std::time(nullptr) - seconds;
    const struct timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(SaveTarget, TheNextSaveIntoAFolderRemovesTemporaryFilesOfKilledSaves) {
    ScratchFolder dir;
    // Fixed 64-bit tokens make the temporary names predictable, so the test can plant leftovers in
    // exactly the form a save would use.
    const std::string killed = TemporaryFileName("别的.qvtbx", 0x0123456789abcdefULL);
    const std::string running = TemporaryFileName("课表.qvtbx", 0xfedcba9876543210ULL);
    const std::string linked = TemporaryFileName("链接.xls", 0x1111111111111111ULL);
    put(dir / killed, "half a project");
    // Two minutes is past the one-minute limit, so this file counts as left by a killed save.
    // `running` is only ten seconds old and must stay.
    age(dir / killed, 2 * 60);
    put(dir / running, "a save in progress");
    age(dir / running, 10);
    put(dir / "victim", "keep");
    // A link under a temporary name, aged past the limit, still stays, and the victim it points to
    // keeps its content.
    fs::create_symlink("victim", dir / linked);
    age(dir / linked, 2 * 60);
    // Names of the user's own that only look alike.
    for (const char* own : {".bashrc.0123456789abcdef", ".kestrin-tmp", "课表.0123456789abcdef.kestrin-tmp",
                            ".课表.0123456789ABCDEF.kestrin-tmp"}) {
        put(dir / own, "mine");
        age(dir / own, 2 * 60);
    }

    ASSERT_TRUE(SaveProject(smallSchool(), dir / "课表.qvtbx").ok);
    std::vector<std::string> expected = {".bashrc.0123456789abcdef",
                                         ".kestrin-tmp",
                                         "课表.0123456789abcdef.kestrin-tmp",
                                         ".课表.0123456789ABCDEF.kestrin-tmp",
                                         running,
                                         linked,
                                         "victim",
                                         "课表.qvtbx"};
    std::sort(expected.begin(), expected.end());
    // Of all the planted names, only the killed leftover is gone, and the save left no temporary
    // file of its own.
    EXPECT_EQ(namesIn(dir.path()), expected) << "only the leftover older than a minute is gone";
    EXPECT_EQ(contentOf(dir / "victim"), "keep");
}

TEST(SaveTarget, ABatchOfWorkbooksWritesThroughLinksAndClearsLeftoversOnce) {
    // The timetable export writes its many files as one batch.
    ScratchFolder dir;
    fs::create_directory(dir / "课表");
    fs::create_directory(dir / "共享");
    // The relative link climbs out of 课表 into 共享, where the file does not exist yet.
    fs::create_symlink("../共享/初一(1)班.xls", dir / "课表" / "初一(1)班.xls");
    // Token 42 names a leftover for 初一(2)班.xls, aged past the limit so the batch clears it.
    const std::string killed = TemporaryFileName("初一(2)班.xls", 42);
    put(dir / "课表" / killed, "half a workbook");
    age(dir / "课表" / killed, 2 * 60);
    fs::create_symlink("初一(3)班.xls", dir / "课表" / "只读链接.xls");
    put(dir / "课表" / "初一(3)班.xls", "locked");
    // 只读链接.xls links to a file that only its owner may read, so nothing may write it.
    fs::permissions(dir / "课表" / "初一(3)班.xls", fs::perms::owner_read);

    spreadsheet::Workbook book(spreadsheet::FileFormat::Xls);
    book.addSheet("课表");
    spreadsheet::WorkbookBatch batch;
    for (const char* name : {"初一(1)班.xls", "初一(2)班.xls"})
        ASSERT_TRUE(batch.add(book, dir / "课表" / name, spreadsheet::FileFormat::Xls).ok());
    // The read-only target is refused as soon as it is added, so it never reaches commit and gets
    // no result.
    EXPECT_FALSE(batch.add(book, dir / "课表" / "只读链接.xls", spreadsheet::FileFormat::Xls).ok());
    const auto results = batch.commit();
    ASSERT_EQ(results.size(), 2u);
    // The result keeps the link's path, not the resolved path in 共享.
    EXPECT_EQ(results[0].first, dir / "课表" / "初一(1)班.xls") << "reported under the name it was given";
    for (const auto& [path, result] : results) EXPECT_TRUE(result.ok()) << path << result.error;

    EXPECT_TRUE(fs::is_symlink(dir / "课表" / "初一(1)班.xls"));
    // The workbook landed in 共享 through the link and loads back as a workbook.
    EXPECT_TRUE(spreadsheet::loadWorkbook(dir / "共享" / "初一(1)班.xls").workbook);
    EXPECT_EQ(contentOf(dir / "课表" / "初一(3)班.xls"), "locked");
    // 初一(2)班.xls is written and its leftover is gone. The read-only file keeps its content, and no
    // temporary file remains.
    EXPECT_EQ(namesIn(dir / "课表"),
              (std::vector<std::string>{"初一(1)班.xls", "初一(2)班.xls", "初一(3)班.xls", "只读链接.xls"}));
    EXPECT_EQ(namesIn(dir / "共享"), (std::vector<std::string>{"初一(1)班.xls"}));
}

}  // namespace
}  // namespace kestrin
