// The 选班排课 window (设置 → 选班排课): four tabs over the grade's
// electives — 学生选科, 走班设置, 分班与时段 and 学生课表. It keeps no copy of
// the electives: every tab shows the model afresh when the project's
// history tells of a change, and every change goes through one electives
// session that records it as a step of that history.
#pragma once

#include "editing/electives_session.h"
#include "editing/project_session.h"

#include <QDialog>
#include <QTabWidget>

namespace kestrin::ui {

class ElectiveStudentsTab;
class ElectiveSettingsTab;
class ElectiveSectionsTab;
class ElectiveWeekTab;

class ElectivesWindow final : public QDialog {
    Q_OBJECT
public:
    enum Tab : int { kStudentsTab = 0, kSettingsTab, kSectionsTab, kWeekTab };

    ElectivesWindow(ProjectSession& project, QWidget* parent = nullptr);

    ElectivesSession& session() { return session_; }
    QTabWidget* tabs() const { return tabs_; }
    ElectiveStudentsTab* studentsTab() const { return students_; }
    ElectiveSettingsTab* settingsTab() const { return settings_; }
    ElectiveSectionsTab* sectionsTab() const { return sections_; }
    ElectiveWeekTab* weekTab() const { return week_; }

public Q_SLOTS:
    // The history told of a change: the tabs it concerns show it.
    void followChange(const kestrin::ChangeFlags& flags);

private:
    ElectivesSession session_;
    QTabWidget* tabs_ = nullptr;
    ElectiveStudentsTab* students_ = nullptr;
    ElectiveSettingsTab* settings_ = nullptr;
    ElectiveSectionsTab* sections_ = nullptr;
    ElectiveWeekTab* week_ = nullptr;
};

}  // namespace kestrin::ui
