// The teacher timetable view: the teacher list with its lock column, the
// teaching-research group box and the name-initial filter, and the chosen
// teacher's week coloured by the teacher diagnosis. Clicks, drags, keys and
// the context menu ("代课…", the assignment detail, why a slot cannot take
// the selected lesson) go to the teacher edit session.
#pragma once

#include "common/prompter.h"
#include "editing/teacher_edit_session.h"
#include "editing/teacher_filter.h"
#include "model/school_model.h"
#include "ui/page.h"
#include "ui/timetable_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kestrin::ui {

class CTcTabDlg final : public Page {
    Q_OBJECT
public:
    // Moves are recorded through `record` (the class view's undo history)
    // and judged by the class view's `rules`.
    CTcTabDlg(SchoolModel& model, Prompter& prompter, TeacherEditSession::Recorder record = {},
              QWidget* parent = nullptr, const RuleContext* rules = nullptr);

    // Shows the teacher's week; `coloured` adds the diagnosis colours.
    void showTeacher(const QString& name, bool coloured);
    QString selectedTeacher() const { return selected_; }
    QString title() const { return title_->text(); }
    QTableWidget* teacherList() const { return list_; }
    QComboBox* groupBox() const { return groups_; }
    QLineEdit* initialBox() const { return initials_; }
    TimetableGrid* grid() const { return grid_; }
    // The names the list shows, top to bottom.
    QStringList listedTeachers() const;
    void refresh() override;
    // Shows afresh what a change touched: the shown teacher's week when the
    // change reached it, everything when it reached beyond the timetables.
    void showChange(const ChangeFlags& flags);
    TeacherEditSession& editSession() { return session_; }

Q_SIGNALS:
    // A lesson of the teacher was clicked: the class it is given to.
    void classClicked(const QString& className);
    // A lesson moved or changed teacher: the other views show the model afresh.
    void timetablesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGroups();
    void listTeachers(const std::vector<std::string>& names);
    void fitListToNames();
    void showFirstListed();
    void onListClicked(int row, int column);
    // The lock column of the row shows the teacher's lock as the model has it.
    void showLock(int row, const std::string& name);
    void onInitialsTyped(const QString& text);
    void onPressed(int row, int column);
    void onReleased(int row, int column);
    void act(ClickOutcome outcome);
    void showGrid();
    void showContextMenu(const QPoint& pos);
    void substitute(int day, int period);

    SchoolModel& model_;
    Prompter& prompter_;
    TeacherEditSession session_;
    std::optional<DayPeriod> pressed_;
    QString selected_;
    QComboBox* groups_ = nullptr;
    QTableWidget* list_ = nullptr;
    QLineEdit* initials_ = nullptr;
    QLabel* title_ = nullptr;
    TimetableGrid* grid_ = nullptr;
};

}  // namespace kestrin::ui
