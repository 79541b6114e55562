// The first three steps of the data-entry wizard: school week and grades,
// courses, teachers. Each forwards its buttons to the data-entry session and
// shows the lists afresh after every change.
#pragma once

#include "editing/data_entry_session.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

namespace kestrin::ui {

class SchoolStepPage final : public QWidget {
    Q_OBJECT
public:
    SchoolStepPage(DataEntrySession& session, QWidget* parent = nullptr);
    void refresh();

    QTableWidget* grades() const { return grades_; }
    QLabel* summary() const { return summary_; }
    QComboBox* gradeName() const { return gradeName_; }
    QComboBox* classCount() const { return classCount_; }
    // Days, periods per day, early, morning, afternoon, evening.
    QComboBox* calendarCombo(int i) const { return calendar_[i]; }
    QPushButton* addButton() const { return add_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* modifyButton() const { return modify_; }
    QLineEdit* schoolName() const { return schoolName_; }
    QLineEdit* schoolYear() const { return schoolYear_; }
    QComboBox* term() const { return term_; }

Q_SIGNALS:
    void helpRequested();

private:
    void calendarChanged();
    void schoolTermChanged();
    void rowChosen();

    DataEntrySession& session_;
    QLineEdit* schoolName_ = nullptr;
    QLineEdit* schoolYear_ = nullptr;
    QComboBox* term_ = nullptr;
    QComboBox* calendar_[6] = {};
    QComboBox* gradeName_ = nullptr;
    QComboBox* classCount_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* modify_ = nullptr;
    QTableWidget* grades_ = nullptr;
    QLabel* summary_ = nullptr;
};

class CourseStepPage final : public QWidget {
    Q_OBJECT
public:
    CourseStepPage(DataEntrySession& session, QWidget* parent = nullptr);
    void refresh();

    QLineEdit* name() const { return name_; }
    QComboBox* isMain() const { return isMain_; }
    QTableWidget* courses() const { return courses_; }
    QLabel* summary() const { return summary_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* modifyButton() const { return modify_; }
    QPushButton* deleteButton() const { return delete_; }

private:
    bool chosenMain() const { return isMain_->currentIndex() == 0; }

    DataEntrySession& session_;
    QLineEdit* name_ = nullptr;
    QComboBox* isMain_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* delete_ = nullptr;
    QTableWidget* courses_ = nullptr;
    QLabel* summary_ = nullptr;
};

class TeacherStepPage final : public QWidget {
    Q_OBJECT
public:
    TeacherStepPage(DataEntrySession& session, QWidget* parent = nullptr);
    void refresh();

    QLineEdit* name() const { return name_; }
    QComboBox* group() const { return group_; }
    QTableWidget* teachers() const { return teachers_; }
    QLabel* summary() const { return summary_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* modifyButton() const { return modify_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* renewCodesButton() const { return renewCodes_; }
    QPushButton* codeSlipsButton() const { return codeSlips_; }

Q_SIGNALS:
    // "打印查询码": the slips "教师查询码" are printed by the publishing commands.
    void codeSlipsRequested();

private:
    DataEntrySession& session_;
    QLineEdit* name_ = nullptr;
    QComboBox* group_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* renewCodes_ = nullptr;
    QPushButton* codeSlips_ = nullptr;
    QTableWidget* teachers_ = nullptr;
    QLabel* summary_ = nullptr;
};

}  // namespace kestrin::ui
