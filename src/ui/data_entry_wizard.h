// Page 0: the data-entry wizard. Five steps on one page with "上一步",
// "下一步" and "完成"; the data-entry session decides whether a step may be
// left and what each list shows.
#pragma once

#include "editing/data_entry_session.h"
#include "ui/grid_step_pages.h"
#include "ui/list_step_pages.h"
#include "ui/page.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

namespace kestrin::ui {

class CInputDataDlg final : public Page {
    Q_OBJECT
public:
    CInputDataDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);
    ~CInputDataDlg() override;

    DataEntrySession& session() { return *session_; }
    // "每星期上%d天，每天上%d节课，共%d个年级，%d个班级"
    QString summary() const { return school_->summary()->text(); }
    QTableWidget* grades() const { return school_->grades(); }
    QLabel* stepTitle() const { return title_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* finishButton() const { return finish_; }
    QPushButton* undoButton() const { return undo_; }
    SchoolStepPage* schoolStep() const { return school_; }
    CourseStepPage* courseStep() const { return courses_; }
    TeacherStepPage* teacherStep() const { return teachers_; }
    HoursStepPage* hoursStep() const { return hours_; }
    AssignmentStepPage* assignmentStep() const { return assignment_; }

    // The model changed elsewhere: the lists are read afresh, the step stays.
    void refresh() override;
    // Another project is open: back to the first step.
    void restartWizard();

Q_SIGNALS:
    // The first step was left with a grade (a new project is saved then).
    void schoolStepLeft();
    // The last step's checks passed.
    void entryCompleted();
    // The teacher step's "打印查询码".
    void codeSlipsRequested();

private:
    void showStep();
    void showUndoCount();

    std::unique_ptr<DataEntrySession> session_;
    QLabel* title_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    SchoolStepPage* school_ = nullptr;
    CourseStepPage* courses_ = nullptr;
    TeacherStepPage* teachers_ = nullptr;
    HoursStepPage* hours_ = nullptr;
    AssignmentStepPage* assignment_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* finish_ = nullptr;
};

}  // namespace kestrin::ui
