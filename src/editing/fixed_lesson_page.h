// The fixed-lesson page: classes listed by grade with a tick each, the
// course list and the timetable of the class last clicked, and the
// gestures that fix a course at a slot for every ticked class, remove a
// fixed lesson (right click, double click) and convert all fixed lessons of
// the ticked classes back into ordinary lessons.
#pragma once

#include "common/prompter.h"
#include "editing/timetable_display.h"
#include "model/school_model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kFixedPageCaption =
    "固定课：不能参与调课（选择班级，在相应节次点击增加，右键转为普通课."
    "需要更换固定课请转为普通课，在班级课表中调开在固定其他课）";
inline constexpr const char* kAllGradesItem = "所有年级";
inline constexpr const char* kChooseGradeHint = "选择年级";
inline constexpr Rgb kColourFixed{0, 255, 0};

// One row of the course list: "课程", "教师", "周课时", "已排", "晚课时",
// "已排", "早课时", "已排".
struct FixedCourseRow {
    std::array<std::string, 8> columns;
};

class FixedLessonPage {
public:
    struct ListedClass {
        std::string name;
        bool ticked = true;
    };

    FixedLessonPage(SchoolModel& model, Prompter& prompter);

    // Lists all classes again, every one ticked (the page's opening state).
    void reset();
    // The grade box: grade names, then "所有年级".
    std::vector<std::string> gradeItems() const;
    void chooseGrade(std::string_view grade);
    // The model changed: the list shows the chosen grade's classes again,
    // keeping the ticks of the classes it already listed.
    void refreshClasses();
    const std::vector<ListedClass>& classes() const { return classes_; }
    // A click on a listed class: toggles its tick and shows its courses and week.
    void clickClass(int row);
    // Ticks exactly these classes, in this order at the top; the first becomes
    // the class shown. False for an unknown name (nothing changes then).
    bool tickOnly(const std::vector<std::string>& names);
    const std::string& shownClass() const { return shown_; }

    void setNoTeacher(bool on) { noTeacher_ = on; }
    bool noTeacher() const { return noTeacher_; }

    // The shown class's courses for the drop-down: main courses, then minor ones.
    std::vector<std::string> courseNames() const;
    std::vector<FixedCourseRow> courseRows() const;
    bool showEveningColumns() const { return model_.info.eveningPeriods > 0; }
    bool showEarlyColumns() const { return model_.info.earlyPeriods > 0; }
    // The shown class's week: fixed lessons on green, other lessons plain.
    TimetableDisplay display() const;

    // A course chosen in the drop-down over (day, period): fixed for every
    // ticked class in list order, up to the first refusal. The number fixed.
    int chooseCourse(int day, int period, std::string_view course);
    // A right click (or double click) on the slot: its fixed lessons become
    // ordinary lessons in every ticked class. False when the shown cell is empty.
    bool removeAt(int day, int period);
    // "转普通课": every fixed lesson of the ticked classes, after asking.
    bool convertAll();

private:
    std::vector<std::string> tickedClasses() const;

    SchoolModel& model_;
    Prompter& prompter_;
    std::vector<ListedClass> classes_;
    std::string grade_ = kAllGradesItem;
    std::string shown_;
    bool noTeacher_ = false;
};

}  // namespace kestrin
