// The 走班设置 tab of the 选班排课 window: one row per elective course and
// level (周课时, 最少人数, 最多人数, 任课教师 with their number of teaching
// classes, 教室), typed over in place; a last empty row takes a new
// setting, and the defaults fill in what the students ask for.
#pragma once

#include "common/prompter.h"
#include "editing/electives_session.h"

#include <QTableWidget>
#include <QWidget>

namespace kestrin::ui {

class ElectiveSettingsTab final : public QWidget {
    Q_OBJECT
public:
    ElectiveSettingsTab(ElectivesSession& session, Prompter& prompter, QWidget* parent = nullptr);
    void refresh();
    QTableWidget* table() const { return table_; }

private:
    void cellEdited(QTableWidgetItem* item);

    ElectivesSession& session_;
    Prompter& prompter_;
    QTableWidget* table_ = nullptr;
};

}  // namespace kestrin::ui
