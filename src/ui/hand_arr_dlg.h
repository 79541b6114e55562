// The fixed-lesson page: grade box, ticked class list, course list and the
// shown class's week. A click on a cell opens the course drop-down over it;
// choosing a course fixes it for every ticked class. A right click or a
// double click converts the slot's fixed lessons back; "转普通课" converts
// all of them. Everything is decided by the fixed-lesson page session.
#pragma once

#include "common/prompter.h"
#include "editing/fixed_lesson_page.h"
#include "model/school_model.h"
#include "ui/page.h"
#include "ui/timetable_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace kestrin::ui {

class CHandArrDlg final : public Page {
    Q_OBJECT
public:
    CHandArrDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    void refresh() override;
    FixedLessonPage& session() { return session_; }
    QComboBox* gradeBox() const { return grades_; }
    QTableWidget* classList() const { return classes_; }
    QTableWidget* courseList() const { return courses_; }
    TimetableGrid* grid() const { return grid_; }
    QComboBox* courseBox() const { return courseBox_; }
    QCheckBox* noTeacherBox() const { return noTeacher_; }
    QPushButton* toOrdinaryButton() const { return toOrdinary_; }

Q_SIGNALS:
    // Fixed lessons were added or converted: the timetable views show the model afresh.
    void timetablesChanged();

private:
    void fillGrades();
    void showClasses();
    void showCourses();
    void showGrid();
    void onCellPressed(int row, int column);
    void onCourseChosen(int index);
    void removeAt(int row, int column);
    void changed();

    SchoolModel& model_;
    FixedLessonPage session_;
    QComboBox* grades_ = nullptr;
    QTableWidget* classes_ = nullptr;
    QTableWidget* courses_ = nullptr;
    TimetableGrid* grid_ = nullptr;
    QComboBox* courseBox_ = nullptr;
    QCheckBox* noTeacher_ = nullptr;
    QPushButton* toOrdinary_ = nullptr;
    int cellRow_ = -1;
    int cellColumn_ = -1;
};

}  // namespace kestrin::ui
