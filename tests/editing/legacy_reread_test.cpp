// Reading the data or the timetables of an old data folder again into the
// open project.
#include "editing/legacy_reread.h"
#include "editing/open_project.h"
#include "model/cell_ops.h"
#include "persist/legacy_folder_builder.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::LegacyFolderBuilder;
using testing::ScratchFolder;
using testing::ScriptedPrompter;

// One class with a timetable of two lessons, one of them pending too.
std::filesystem::path OldFolder(const ScratchFolder& dir) {
    // The folder holds one class with a blocked slot at day 5, period 7. It has two lessons, each
    // written in both the class table and the teacher table, and the 语文 lesson is also in pending
    // row 1.
    return LegacyFolderBuilder(dir / "一中")
        .school("一中", 5, 7)
        .grade("初一", 1)
        .course("初一", "语文", 5)
        .course("初一", "数学", 4)
        .teacher("王芳")
        .teacher("张伟")
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(1)班", "数学", "张伟")
        .blockClass("初一(1)班", 5, 7)
        .classCell("初一(1)班", 1, 1, "王芳:语文")
        .classCell("初一(1)班", 2, 3, "张伟:数学")
        .teacherCell("王芳", 1, 1, "初一(1)班:语文")
        .teacherCell("张伟", 2, 3, "初一(1)班:数学")
        .pending("初一(1)班", 1, "王芳:语文")
        .write();
}

TEST(LegacyReread, DataReplaceTheProjectWithEmptyTimetables) {
    ScratchFolder dir;
    const auto folder = OldFolder(dir);
    SchoolModel m = testing::SchoolBuilder().grade("高一", 3).course("高一", "物理", 3).build();
    ScriptedPrompter p;
    // Restoring the data replaces the whole project: the former grade 高一 is gone. Only "恢复数据结束" is
    // shown.
    ASSERT_TRUE(RestoreLegacyData(m, folder, p));
    EXPECT_EQ(p.texts(), std::vector<std::string>{"恢复数据结束"});
    EXPECT_EQ(m.FindGrade("高一"), nullptr);
    ASSERT_NE(m.FindClass("初一(1)班"), nullptr);
    const SchoolClass& c = *m.FindClass("初一(1)班");
    EXPECT_EQ(FindCourseHours(c, "数学")->teacher, "张伟");
    // Teachers and blocked slots come from the folder, but the class timetable starts empty.
    EXPECT_EQ(c.slotState.at(5, 7), kSlotBlocked);
    EXPECT_EQ(c.timetable.count(), 0);
    EXPECT_GT(FindCourseHours(c, "语文")->maxPerDay[0], 0) << "the default maxima are laid";
}

TEST(LegacyReread, AFolderWithoutTheFilesChangesNothing) {
    ScratchFolder dir;
    // The folder exists but holds none of the expected files.
    std::filesystem::create_directories(dir / "空");
    SchoolModel m =
        testing::SchoolBuilder().grade("高一", 1).course("高一", "物理", 3).lesson("高一(1)班", 1, 1, "物理").build();
    ScriptedPrompter p;
    // Both restores fail and each message names the file it could not find. The prior grade and
    // its lesson stay in place.
    EXPECT_FALSE(RestoreLegacyData(m, dir / "空", p));
    EXPECT_FALSE(RestoreLegacyTimetables(m, dir / "空", p));
    ASSERT_EQ(p.log.size(), 2u);
    EXPECT_NE(p.log[0].text.find("School.data"), std::string::npos);
    EXPECT_NE(p.log[1].text.find("ClsTab.data"), std::string::npos);
    EXPECT_NE(m.FindGrade("高一"), nullptr);
    EXPECT_EQ(m.FindClass("高一(1)班")->timetable.count(), 1);
}

TEST(LegacyReread, TimetablesReadTwiceCountEachLessonOnce) {
    ScratchFolder dir;
    const auto folder = OldFolder(dir);
    SchoolModel m;
    ASSERT_TRUE(OpenLegacyFolder(m, folder));
    SchoolClass& c = *m.FindClass("初一(1)班");
    // After this clear, the restore has to put the (1,1) lesson back.
    ClearClassCell(c, 1, 1);  // a lesson moved away since the folder was written
    ScriptedPrompter p;
    // The timetables are read twice, yet each course still counts one placed lesson, the teacher
    // table has one entry per lesson, and the pending count stays at 1.
    ASSERT_TRUE(RestoreLegacyTimetables(m, folder, p));
    ASSERT_TRUE(RestoreLegacyTimetables(m, folder, p));
    EXPECT_EQ(p.texts(), (std::vector<std::string>{"恢复课表结束", "恢复课表结束"}));
    EXPECT_EQ(c.timetable.at(1, 1), "王芳:语文");
    EXPECT_EQ(c.timetable.at(2, 3), "张伟:数学");
    EXPECT_EQ(FindCourseHours(c, "语文")->placed, 1);
    EXPECT_EQ(FindCourseHours(c, "数学")->placed, 1);
    EXPECT_EQ(m.FindTeacher("张伟")->timetable.at(2, 3), "初一(1)班:数学");
    EXPECT_EQ(PendingCount(c), 1);
}

}  // namespace
}  // namespace kestrin
