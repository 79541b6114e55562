// The sessions of the double-period, merged-class and school-table pages:
// each change one named step of the history, undone and redone to the same
// bytes with the invariant check clean, refusals recording nothing, and the
// school table following a move by the lines it touched.
#include "editing/class_edit_session.h"
#include "editing/conditions/double_periods.h"
#include "editing/conditions/merged_classes.h"
#include "editing/project_history.h"
#include "editing/school_table_session.h"
#include "persist/project_archive.h"
#include "reports/invariant_check.h"
#include "rules/silent_prompter.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

// Three classes of one grade, 张伟 giving mathematics to all of them.
struct Pages {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 0, 4, 3, 0)
                        .grade("初一", 3)
                        .course("初一", "语文", 5)
                        .course("初一", "数学", 4)
                        .teacher("王芳", "语文组")
                        .teacher("张伟", "数学组")
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "王芳")
                        .teach("初一(3)班", "语文", "王芳")
                        .teach("初一(1)班", "数学", "张伟")
                        .teach("初一(2)班", "数学", "张伟")
                        .teach("初一(3)班", "数学", "张伟")
                        .lesson("初一(2)班", 1, 2, "数学")
                        .build();
    SilentPrompter prompter{true};
    ProjectHistory history;
    std::string bytes() const { return EncodeProject(m); }
    // Undoes everything, then redoes it: the bytes of the start and of the end.
    void checkUndoAndRedo(const std::string& start) {
        const std::string end = bytes();
        ASSERT_NE(end, start);
        while (history.undoCount() > 0) {
            ASSERT_TRUE(history.undo(m).done);
            EXPECT_EQ(CheckInvariants(m, nullptr, false), std::vector<std::string>{});
        }
        EXPECT_EQ(bytes(), start);
        while (history.redoCount() > 0) ASSERT_TRUE(history.redo(m).done);
        EXPECT_EQ(bytes(), end);
        EXPECT_EQ(CheckInvariants(m, nullptr, false), std::vector<std::string>{});
    }
};

TEST(DoublePeriodSession, EachSettingIsOneNamedStepAndARefusalRecordsNothing) {
    Pages p;
    DoublePeriodSession page(p.m, p.prompter, RecorderOf(p.history, p.m));
    const std::string start = p.bytes();
    EXPECT_EQ(page.courseChoices(), (std::vector<std::string>{kAllCourses, "语文", "数学"}));

    // 3 double periods need 6 hours: refused, nothing recorded.
    EXPECT_FALSE(page.set("数学", 3, {"初一(1)班"}));
    EXPECT_EQ(p.history.undoCount(), 0);
    EXPECT_FALSE(page.set(kAllCourses, 1, {"初一(1)班"}));
    EXPECT_EQ(p.bytes(), start);

    ASSERT_TRUE(page.set("数学", 2, {"初一(1)班", "初一(3)班"}));
    ASSERT_TRUE(page.set("语文", 1, {"初一(2)班"}));
    EXPECT_EQ(p.history.undoCount(), 2);
    EXPECT_EQ(p.history.nextUndo()->title(), "连堂设置：语文连堂1次");
    EXPECT_EQ(page.rows({"初一(3)班"}, "数学").front().consecutive, 2);
    p.checkUndoAndRedo(start);
}

TEST(MergedClassSession, AddingAndRemovingAreStepsNamingTeacherAndCourse) {
    Pages p;
    MergedClassSession page(p.m, p.prompter, RecorderOf(p.history, p.m));
    const std::string start = p.bytes();
    EXPECT_FALSE(page.add("张伟", "数学", {"初一(1)班"}));  // one class is no group
    EXPECT_FALSE(page.remove(-1));
    EXPECT_EQ(p.history.undoCount(), 0);

    ASSERT_TRUE(page.add("张伟", "数学", {"初一(1)班", "初一(3)班"}));
    ASSERT_TRUE(page.add("王芳", "语文", {"初一(2)班", "初一(3)班"}));
    ASSERT_TRUE(page.remove(0));
    ASSERT_EQ(page.rows().size(), 1u);
    EXPECT_EQ(page.rows().front().teacher, "王芳");
    EXPECT_EQ(p.history.nextUndo()->title(), "合班设置：删除 张伟 数学");
    EXPECT_TRUE(p.history.nextUndo()->flags().conditions);
    p.checkUndoAndRedo(start);
}

TEST(SchoolTableSession, AMoveRebuildsTheLineOfItsClassOnly) {
    Pages p;
    SchoolTableSession table(p.m);
    ClassEditSession classView(p.m, p.prompter);
    classView.attachHistory(p.history);
    ChangeFlags heard;
    p.history.setListener([&](const ChangeFlags& f) { heard = f; });

    classView.selectClass("初一(2)班");
    classView.click(1, 2);
    ASSERT_EQ(classView.click(2, 3), ClickOutcome::Changed);
    SchoolTableSession::Update update = table.follow(heard);
    EXPECT_FALSE(update.whole);
    EXPECT_EQ(update.rows, std::vector<int>{1});
    EXPECT_EQ(table.table().rows[1].cells, BuildSchoolTable(p.m).rows[1].cells);

    // A step touching no timetable leaves every line; a new class list rebuilds them all.
    EXPECT_TRUE(table.follow(ChangeFlags{{}, {}, false, false, true, false, false}).rows.empty());
    ASSERT_TRUE(p.history.undo(p.m).done);
    EXPECT_EQ(table.follow(heard).rows, std::vector<int>{1});
    ChangeFlags renamed;
    renamed.names = true;
    EXPECT_TRUE(table.follow(renamed).whole);
    EXPECT_EQ(table.table().rows.size(), p.m.classes.size());
}

}  // namespace
}  // namespace kestrin
