// The 学生课表 tab of the 选班排课 window: choose an administrative class,
// then a student; the student's week shows the class's lessons with the
// student's teaching class, teacher and room at the block slots. Prints
// one student, or every student of the class one page each.
#pragma once

#include "common/prompter.h"
#include "editing/electives_session.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QWidget>

namespace kestrin::ui {

class ElectiveWeekTab final : public QWidget {
    Q_OBJECT
public:
    ElectiveWeekTab(ElectivesSession& session, Prompter& prompter, QWidget* parent = nullptr);
    void refresh();
    // Chooses the student (its class first); false when there is none such.
    bool showStudent(const std::string& id);

    QComboBox* classChoice() const { return classes_; }
    QComboBox* studentChoice() const { return students_; }
    QTableWidget* week() const { return week_; }

private:
    void fillStudents();
    void showWeek();
    const Student* chosen() const;

    ElectivesSession& session_;
    Prompter& prompter_;
    QComboBox* classes_ = nullptr;
    QComboBox* students_ = nullptr;
    QLabel* note_ = nullptr;
    QTableWidget* week_ = nullptr;
};

}  // namespace kestrin::ui
