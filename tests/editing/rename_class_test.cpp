// Renaming a class: the dialog's refusals, and every text that names the
// class following the new name.
#include "editing/rename_class.h"

#include "model/cell_ops.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

// 王芳 teaches 语文 in both classes, with lessons at day 1 period 1 and day 1 period 2. Her cells
// therefore read "初一(1)班:语文" and "初一(2)班:语文".
SchoolModel TwoClasses() {
    return SchoolBuilder()
        .grade("初一", 2)
        .course("初一", "语文", 5)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "语文", "王芳")
        .lesson("初一(1)班", 1, 1, "语文")
        .lesson("初一(2)班", 1, 2, "语文")
        .build();
}

TEST(RenameClass, RefusalsChangeNothing) {
    struct Case {
        const char* selected;
        const char* newName;
        const char* refusal;
    };
    // Empty or unknown selection, empty new name, unchanged name, and the other class's name. Each
    // has its own refusal text.
    const Case cases[] = {
        {"", "实验班", kRenameNoClass},
        {"初三(1)班", "实验班", kRenameNoClass},
        {"初一(1)班", "", kRenameEmptyName},
        {"初一(1)班", "初一(1)班", kRenameUnchanged},
        {"初一(1)班", "初一(2)班", kRenameNameInUse},
    };
    for (const Case& c : cases) {
        SchoolModel m = TwoClasses();
        // The refusal is compared through reason(), the text the dialog would show.
        EXPECT_EQ(RenameClassEverywhere(m, c.selected, c.newName).reason(), c.refusal)
            << c.selected << " → " << c.newName;
        // After each refusal the class still exists under its old name, and the teacher's cell
        // still names it.
        EXPECT_TRUE(m.FindClass("初一(1)班"));
        EXPECT_EQ(m.FindTeacher("王芳")->timetable.at(1, 1), "初一(1)班:语文");
    }
}

TEST(RenameClass, TeacherCellsAndConditionsFollowTheNewName) {
    SchoolModel m = TwoClasses();
    Teacher& wang = *m.FindTeacher("王芳");
    // One teacher giving both halves of an odd/even pair keeps one combined cell.
    SetTeacherCell(wang, 2, 1, "初一(1)班-单周美术:初一(1)班-双周音乐");
    // One merged-group row. Column 0 is the teacher, column 1 the course, and columns 2 and 3 the
    // grouped classes.
    m.mergedGroups.setRowCount(1);
    m.mergedGroups.at(1, 0) = "王芳";
    m.mergedGroups.at(1, 1) = "语文";
    m.mergedGroups.at(1, 2) = "初一(2)班";
    m.mergedGroups.at(1, 3) = "初一(1)班";
    // The merged lesson's teacher cell names both classes of the group.
    SetTeacherCell(wang, 3, 1, "初一(2)班-初一(1)班:语文");

    ASSERT_TRUE(RenameClassEverywhere(m, "初一(1)班", "实验班").ok());

    ASSERT_TRUE(m.FindClass("实验班"));
    EXPECT_FALSE(m.FindClass("初一(1)班"));
    // The class keeps a record in the form "old:new".
    EXPECT_EQ(m.FindClass("实验班")->renameRecord, "初一(1)班:实验班");
    EXPECT_EQ(wang.timetable.at(1, 1), "实验班:语文");
    EXPECT_EQ(wang.timetable.at(1, 2), "初一(2)班:语文");
    EXPECT_EQ(wang.timetable.at(2, 1), "实验班-单周美术:实验班-双周音乐");
    EXPECT_EQ(wang.timetable.at(3, 1), "初一(2)班-实验班:语文");
    // Four cells before and after: renaming neither adds nor drops a teacher cell.
    EXPECT_EQ(wang.timetable.count(), 4);
    // In the merged row only the column holding the old name changes.
    EXPECT_EQ(m.mergedGroups.at(1, 2), "初一(2)班");
    EXPECT_EQ(m.mergedGroups.at(1, 3), "实验班");
}

// Exact matching: a longer name with the same start, a "-2" suffix, and the name in the course
// position all stay. An empty cell stays empty.
TEST(RenameClass, OnlyCellsNamingExactlyTheOldClassChange) {
    const struct {
        const char* cell;
        const char* expected;
    } cases[] = {
        {"一班:语文", "新班:语文"},     {"一班-单周美术:一班-双周音乐", "新班-单周美术:新班-双周音乐"},
        {"一班级:语文", "一班级:语文"}, {"一班-2:语文", "一班-2:语文"},
        {"二班:一班", "二班:一班"},     {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RenameClassInTeacherCell(c.cell, "一班", "新班"), c.expected) << c.cell;
}

}  // namespace
}  // namespace kestrin
