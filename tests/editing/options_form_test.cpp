/*
 * These tests cover the options form. CurrentOptions turns the model's options into numeric form
 * fields, and ApplyOptions stores the form back and returns the timetable export mode that is
 * finally used. ApplyOptions keeps the current mode instead of side-by-side when the largest
 * teacher group has more than 32 members. Empty folder fields leave the stored folders alone.
 * AcceptSummaryTemplate writes the profile only for .xls or .xlsx paths, ignoring letter case, and
 * otherwise leaves the profile and shows a message.
 */
#include "editing/options_form.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using spreadsheet::TimetableExportMode;
using testing::SchoolBuilder;
using testing::ScriptedPrompter;

// A school whose largest group has `n` teachers, after a smaller group.
SchoolModel SchoolWithGroup(int n) {
    // The two-teacher 数学组 is added first, then `n` teachers in 语文组.
    SchoolBuilder b;
    b.teacher("甲", "数学组").teacher("乙", "数学组");
    for (int i = 0; i < n; ++i) b.teacher("语文" + std::to_string(i), "语文组");
    return b.build();
}

TEST(OptionsForm, SideBySideExportNeedsGroupsOfAtMost32Teachers) {
    struct Case {
        int teachers;
        TimetableExportMode expected;
        const char* message;
    } cases[] = {
        {32, TimetableExportMode::BookSideBySide, nullptr},
        {33, TimetableExportMode::BookOneBelowOther, "语文组下教师数量(33)超过32人，不能选择教师一簿横向"},
    };
    for (const Case& c : cases) {
        SchoolModel m = SchoolWithGroup(c.teachers);
        ScriptedPrompter prompter;
        OptionsForm form = CurrentOptions(m, TimetableExportMode::BookOneBelowOther);
        form.exportMode = TimetableExportMode::BookSideBySide;
        form.qualityMode = 1;
        // 32 teachers allow side-by-side. With 33, the current mode passed in is returned and the
        // refusal message names the group and its count.
        EXPECT_EQ(ApplyOptions(m, TimetableExportMode::BookOneBelowOther, form, prompter), c.expected);
        // Form value 1 is stored as Normal even when the requested layout is refused.
        EXPECT_EQ(m.options.qualityMode, QualityMode::Normal)
            << "the options are stored even when the layout is refused";
        if (c.message) {
            ASSERT_EQ(prompter.log.size(), 1u);
            EXPECT_EQ(prompter.log[0].text, c.message);
        } else {
            EXPECT_TRUE(prompter.log.empty());
        }
    }
    // Two groups of two: the first in the list wins, and new teachers go on top.
    EXPECT_EQ(LargestTeacherGroup(SchoolWithGroup(2)).group, "语文组");
}

TEST(OptionsForm, StoresModesAndOnlyNonEmptyFolders) {
    SchoolModel m = SchoolWithGroup(1);
    m.backupFolder = "/old/backup";
    // The stored out-of-range value appears in the form as 2, the index of the last item.
    m.options.concentrateMode = ModeFromNumber<ConcentrateMode>(7);  // an out-of-range value shows as the last item
    ScriptedPrompter prompter;
    OptionsForm form = CurrentOptions(m, TimetableExportMode::FilePerTimetable);
    EXPECT_EQ(form.concentrateMode, 2);
    form.progressMode = 2;
    form.amPmConsecutiveMode = 1;
    // An empty backup folder leaves "/old/backup" stored, while the non-empty template folder
    // replaces its old value.
    form.backupFolder.clear();
    form.templateFolder = "/new/templates/";
    // The form took FilePerTimetable from CurrentOptions, so that mode is returned even though
    // another mode was passed in as current. Form values 2, 1 and 2 are stored as Required, Avoid
    // and Concentrate.
    EXPECT_EQ(ApplyOptions(m, TimetableExportMode::BookSideBySide, form, prompter),
              TimetableExportMode::FilePerTimetable);
    EXPECT_EQ(m.options.progressMode, ProgressMode::Required);
    EXPECT_EQ(m.options.amPmConsecutiveMode, AmPmMode::Avoid);
    EXPECT_EQ(m.options.concentrateMode, ConcentrateMode::Concentrate);
    EXPECT_EQ(m.backupFolder, "/old/backup");
    EXPECT_EQ(m.templateFolder, "/new/templates/");
}

TEST(OptionsForm, SummaryTemplateMustBeAWorkbook) {
    struct Case {
        const char* path;
        bool accepted;
    } cases[] = {
        {"/home/t/总表.xls", true},
        {"/home/t/总表.xlsx", true},
        {"/home/t/总表.XLSX", true},
        {"/home/t/总表.csv", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Each case starts from a profile holding "before.xls". An accepted path replaces that
        // value without any message, while a refused path, the empty one included, keeps it and
        // shows one.
        MemoryProfile profile;
        profile.setText(profile_keys::kSummaryTemplateSection, profile_keys::kSummaryTemplateFile, "before.xls");
        ScriptedPrompter prompter;
        const auto result = AcceptSummaryTemplate(c.path, profile, prompter);
        EXPECT_EQ(result.has_value(), c.accepted) << c.path;
        EXPECT_EQ(profile.text(profile_keys::kSummaryTemplateSection, profile_keys::kSummaryTemplateFile),
                  c.accepted ? std::string(c.path) : "before.xls");
        EXPECT_EQ(prompter.log.empty(), c.accepted) << c.path;
    }
}

}  // namespace
}  // namespace kestrin
