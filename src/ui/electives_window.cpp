/*
 * Builds the electives dialog around one ElectivesSession that works on the project's model and
 * records into the project's history. All four tabs take that session by reference. followChange
 * refreshes only the tabs that a given set of change flags concerns.
 */
#include "ui/electives_window.h"

#include "ui/electives_sections_tab.h"
#include "ui/electives_settings_tab.h"
#include "ui/electives_students_tab.h"
#include "ui/electives_week_tab.h"

#include <QVBoxLayout>

namespace kestrin::ui {

ElectivesWindow::ElectivesWindow(ProjectSession& project, QWidget* parent)
    : QDialog(parent), session_(project.model(), RecorderOf(project.history(), project.model())) {
    setWindowTitle(QString::fromUtf8("选班排课"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    Prompter& prompter = project.prompter();
    tabs_ = new QTabWidget(this);
    students_ = new ElectiveStudentsTab(session_, prompter, tabs_);
    settings_ = new ElectiveSettingsTab(session_, prompter, tabs_);
    sections_ = new ElectiveSectionsTab(session_, prompter, tabs_);
    // Each tab is a child of tabs_, which Qt deletes along with the dialog.
    week_ = new ElectiveWeekTab(session_, prompter, tabs_);
    tabs_->addTab(students_, QString::fromUtf8("学生选科"));
    tabs_->addTab(settings_, QString::fromUtf8("走班设置"));
    tabs_->addTab(sections_, QString::fromUtf8("分班与时段"));
    tabs_->addTab(week_, QString::fromUtf8("学生课表"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    resize(1200, 760);
}

void ElectivesWindow::followChange(const ChangeFlags& flags) {
    // Renamed or removed classes and teachers reach the grid's checks and the settings too.
    if (flags.electives || flags.names || flags.entries) {
        students_->refresh();
        settings_->refresh();
        sections_->refresh();
    }
    // The week tab also follows timetable changes but not entry changes alone. The other three
    // tabs ignore timetable changes.
    if (flags.electives || flags.names || flags.touchesTimetables()) week_->refresh();
}

}  // namespace kestrin::ui
