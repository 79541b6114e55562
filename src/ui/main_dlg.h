// The working area of the main window: the navigation column of five
// groups on the left and one page at a time on the right. Pages are made
// on first use; the class and teacher timetables share one page, side by
// side.
#pragma once

#include "common/prompter.h"
#include "editing/change_flags.h"
#include "editing/project_history.h"
#include "model/school_model.h"
#include "ui/page.h"

#include <QMap>
#include <QPushButton>
#include <QStackedWidget>

class QSplitter;

namespace kestrin::ui {

class CClsTabDlg;
class CTcTabDlg;

enum PageNumber : int {
    kPageDataEntry = 0,
    kPageExclusions = 1,
    kPageDoublePeriods = 2,
    kPageMergedClasses = 3,
    kPageClassBlocked = 4,
    kPageTeacherBlocked = 5,
    kPageFixedLessons = 6,
    kPageClassTimetable = 7,
    kPageTeacherTimetable = 8,
    kPageSchoolTable = 9,
    kNoPage = 13,  // every page hidden
};

class CMainDlg final : public QWidget {
    Q_OBJECT
public:
    CMainDlg(SchoolModel& model, Prompter& prompter, double scaleX, QWidget* parent = nullptr);

    void showPage(int page);
    int currentPage() const { return current_; }
    // Shows the model afresh on every page made so far.
    void refreshViews();
    // Shows afresh what the change touched on the pages made so far.
    void showChange(const ChangeFlags& flags);
    // The pages record their changes in the project's one history; set
    // before the first page is made.
    void attachHistory(ProjectHistory& history) { history_ = &history; }
    // The timetables were replaced (a project opened, a run, an import):
    // the class view forgets its selection and its undo history.
    void resetEditing();
    // The navigation button with this text.
    QPushButton* navButton(const QString& text) const { return buttons_.value(text); }
    CClsTabDlg* classView();
    CTcTabDlg* teacherView();
    // The page widget of a page number, made if needed.
    QWidget* pageWidget(int page);
    // How the class and teacher timetables share the width (QSplitter
    // state); a state set before the page exists is applied when it is made.
    QByteArray timetableSplit() const;
    void setTimetableSplit(const QByteArray& state);

Q_SIGNALS:
    void scheduleRequested();
    // "智能补排" in the class view.
    void completeRequested();
    void clearRequested();
    void exportRequested();
    void templateRequested();
    void styleRequested();
    // The wizard's first step was left with a grade.
    void schoolStepLeft();
    // The teacher step's "打印查询码".
    void codeSlipsRequested();

private:
    QWidget* makeNavigation(double scaleX);
    QPushButton* addButton(QWidget* column, const char* text, const char* tip);
    QWidget* makePage(int page);

    SchoolModel& model_;
    Prompter& prompter_;
    QStackedWidget* stack_ = nullptr;
    QWidget* empty_ = nullptr;
    QMap<int, QWidget*> pages_;  // the timetable pair is stored under 7 and 8
    QMap<QString, QPushButton*> buttons_;
    CClsTabDlg* classView_ = nullptr;
    CTcTabDlg* teacherView_ = nullptr;
    QSplitter* timetablePair_ = nullptr;
    QByteArray timetableSplit_;
    int current_ = kNoPage;
    ProjectHistory* history_ = nullptr;
};

}  // namespace kestrin::ui
