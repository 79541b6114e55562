// The class timetable view: a class chosen by grade and name, its week with
// the pending column, coloured by the placement grade of each lesson, the
// colour legend, the text size slider and the class quality panel. Clicks,
// drags, keys and the context menu go to the class edit session, which
// decides everything; the view paints what the session says.
#pragma once

#include "common/prompter.h"
#include "editing/class_edit_session.h"
#include "model/school_model.h"
#include "ui/page.h"
#include "ui/timetable_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace kestrin::ui {

class CClsTabDlg final : public Page {
    Q_OBJECT
public:
    CClsTabDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    // Shows the class's week (ShowClassTimetable, then ColourByGrade).
    void selectClass(const QString& name);
    QString selectedClass() const { return selected_; }
    QString title() const { return title_->text(); }
    TimetableGrid* grid() const { return grid_; }
    QComboBox* classBox() const { return classBox_; }
    void refresh() override;
    // Shows afresh what a change touched: the shown week when the change
    // reached its class or one of its teachers, everything when it reached
    // beyond the timetables.
    void showChange(const ChangeFlags& flags);

    ClassEditSession& editSession() { return session_; }
    QPushButton* undoButton() const { return undo_; }
    QPushButton* placePendingButton() const { return placePending_; }
    // Puts a button into the row of the pending-lesson commands, right after
    // "待排课自动放入" (for passes that fill the timetable as one undo step).
    void addPendingCommand(QPushButton* button);
    // A new project or a new run: the selection goes (the project's
    // history is the project session's).
    void resetEditing();

Q_SIGNALS:
    // A lesson moved: the other timetable views show the model afresh.
    void timetablesChanged();
    // The undo button took back the record with this text.
    void stepUndone(const QString& label);

private:
    void onPressed(int row, int column);
    void onReleased(int row, int column);
    void act(ClickOutcome outcome);
    void showContextMenu(const QPoint& pos);
    std::optional<EditCell> cellAt(int row, int column) const;
    void undoLastMove();

    void fillGrades();
    void fillClasses(const QString& grade);
    void showSelected();
    void showUndoCount();
    void showQualityPanel();
    QWidget* makeLegend();

    SchoolModel& model_;
    Prompter& prompter_;
    QString selected_;
    QComboBox* gradeBox_ = nullptr;
    QComboBox* classBox_ = nullptr;
    ClassEditSession session_;
    std::optional<EditCell> pressed_;
    QPushButton* undo_ = nullptr;
    QPushButton* placePending_ = nullptr;
    QHBoxLayout* pendingCommands_ = nullptr;
    QCheckBox* ignoreLimits_ = nullptr;
    // The page's rule settings (its "忽略课时限制和课程质量" box); the hand
    // edits of this page pass them to the rules.
    QCheckBox* showQuality_ = nullptr;
    QSlider* textSize_ = nullptr;
    QLabel* title_ = nullptr;
    TimetableGrid* grid_ = nullptr;
    QTableWidget* quality_ = nullptr;
};

}  // namespace kestrin::ui
