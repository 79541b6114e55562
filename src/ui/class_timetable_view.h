// The class timetable view: a class chosen by grade and name, its week with
// the pending column, coloured by the placement grade of each lesson, the
// colour legend, the text size slider and the class quality panel.
#pragma once

#include "rules/rule_context.h"

#include "common/prompter.h"
#include "model/school_model.h"
#include "ui/page.h"
#include "ui/timetable_grid.h"

#include <QCheckBox>
#include <QComboBox>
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

private:
    void fillGrades();
    void fillClasses(const QString& grade);
    void showSelected();
    void showQualityPanel();
    QWidget* makeLegend();

    SchoolModel& model_;
    Prompter& prompter_;
    QString selected_;
    QComboBox* gradeBox_ = nullptr;
    QComboBox* classBox_ = nullptr;
    QPushButton* undo_ = nullptr;
    QCheckBox* ignoreLimits_ = nullptr;
    // The page's rule settings (its "忽略课时限制和课程质量" box); the hand
    // edits of this page pass them to the rules.
    RuleContext rules_;
    QCheckBox* showQuality_ = nullptr;
    QSlider* textSize_ = nullptr;
    QLabel* title_ = nullptr;
    TimetableGrid* grid_ = nullptr;
    QTableWidget* quality_ = nullptr;
};

}  // namespace kestrin::ui
