// The placement-grade window ("排课特征"): grades, classes and courses to
// pick from, the grid of the grade words of one class course, and the edits
// of that grid — a click on a cell moves it to the next word for every
// ticked class and course, "批量" sets one word over a day, a period or the
// week, "重置" lays the default grades again. Every change is written into
// the model at once.
#pragma once

#include "common/prompter.h"
#include "editing/rule_dialogs/check_list.h"
#include "editing/timetable_display.h"
#include "model/school_model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kFeatureCaption = "排课特征：系统根据经验自动生成，无特殊情况不需修改";
inline constexpr const char* kFeatureHint = "点年级，点课程，点特征表中一节课切换适合、一般、最差和不排";
inline constexpr const char* kFeatureAllGrades = "所有年级";
inline constexpr const char* kFeatureNoClass = "没有选择任何班级，请在班级列表中选择班级后在执行批量操作";
inline constexpr const char* kFeatureNoCourse = "没有选择任何课程，请在课程列表中选择课程后在执行批量操作";
inline constexpr const char* kFeatureNoDay = "没有选择星期，请在星期列表中选择星期后在执行批量操作";
inline constexpr const char* kFeatureNoPeriod = "没有选择节次，请在节次列表中选择节次后在执行批量操作";
inline constexpr const char* kFeatureNoState = "没有选择状态，请在状态列表中选择状态后在执行批量操作";
inline constexpr const char* kFeatureResetQuestion = "重置将恢复所选班级下选择课程的排课特征为默认状态，是否继续？";
inline constexpr const char* kFeatureExplained =
    "排课特征：指课程安排在班级课表中某节课的课程质量，按照级别从低到高分四级，分别为不排、最差、一般、适合";

// The word shown for a placement grade; any value outside the four is "最差".
std::string_view GradeWord(int value);
// The grade a cell showing `word` moves to on a click: "不排" → 0, "最差" →
// 1, "一般" → 2, "适合" or an empty cell → -1; nothing for any other text.
std::optional<int> NextGradeOnClick(std::string_view word);

class PlacementGradeSession {
public:
    PlacementGradeSession(SchoolModel& model, Prompter& prompter);

    // The grade list: every grade, then "所有年级".
    std::vector<std::string> gradeRows() const;
    const CheckList& classes() const { return classes_; }
    // Course, weekly, evening and early hours.
    const CheckList& courses() const { return courses_; }
    bool showsEveningHours() const;
    bool showsEarlyHours() const;

    // The grid: days 1..days() and periods 1..periods() of the school.
    int days() const;
    int periods() const;
    // The word of the shown entry at the slot; "" when no entry is shown.
    std::string cellWord(int day, int period) const;
    // The cell's background: the grade's colour, grey for "不排", nothing
    // when no entry is shown.
    std::optional<Rgb> cellColour(int day, int period) const;
    const std::string& shownClass() const { return shownClass_; }
    const std::string& shownCourse() const { return shownCourse_; }

    // The three drop-down lists: "所有天" then the days; "所有节次" then
    // "第n节"; the four words from "不排" up.
    std::vector<std::string> dayChoices() const;
    std::vector<std::string> periodChoices() const;
    static std::vector<std::string> stateChoices();

    void clickGrade(int row);
    void clickClass(int row);
    void clickCourse(int row);
    void clickClassHeader() { classes_.clickHeader(); }
    void clickCourseHeader() { courses_.clickHeader(); }
    // The cell's next word for every ticked class and course.
    bool clickCell(int day, int period);
    // "批量" with the positions chosen in the three lists (-1: none chosen).
    bool batch(int dayChoice, int periodChoice, int stateChoice);
    // "重置": the default grades of every ticked class course, after a question.
    bool reset();
    // "什么叫排课特征".
    void explain();

private:
    bool selectionChosen();
    // Calls f on the entry of every ticked class for every ticked course
    // that class has, and shows the last one.
    template <typename F>
    void forEachTickedEntry(F&& f);
    void fillCoursesFromClass(int row);
    void show(const SchoolClass* schoolClass, const CourseHours* entry);
    const CourseHours* shownEntry() const;

    SchoolModel& m_;
    Prompter& prompter_;
    CheckList classes_{false};
    CheckList courses_{true};
    std::string shownClass_;
    std::string shownCourse_;
};

}  // namespace kestrin
