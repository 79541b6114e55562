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

#include <initializer_list>
#include <string>
#include <vector>

namespace kestrin::ui {

// What the three steps share: "添加>>", "<<删除" and "修改" beside a list of
// names and a summary line below. A click runs the step's change through
// the session; "添加>>" and "修改" show the step afresh when the change was
// made, "<<删除" always. Choosing a row puts it into the step's form.
class ListStepPage : public QWidget {
    Q_OBJECT
public:
    // Shows the list, the summary and the step's own fields from the session.
    void refresh();

    QLabel* summary() const { return summary_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* modifyButton() const { return modify_; }

protected:
    ListStepPage(DataEntrySession& session, QWidget* parent) : QWidget(parent), session_(session) {}

    // The three buttons, made after the step's form so that Tab keeps going
    // from the form to the buttons.
    void makeEditButtons();
    // The list with its column titles and the summary line, made after any
    // further buttons of the step; wires the buttons and the row choice.
    void makeList(const QStringList& columns);
    // A list step's page: the form and a grey note on the left, the buttons,
    // the list, and the summary line below.
    void layOut(QLayout* form, const QString& note, std::initializer_list<QPushButton*> moreButtons);
    // The left side laid out by the step itself.
    void layOut(QLayout* left, std::initializer_list<QPushButton*> moreButtons);
    std::vector<std::string> selectedNames() const;
    QTableWidget* list() const { return list_; }

    DataEntrySession& session_;

private:
    virtual bool addEntry() = 0;
    virtual bool modifyEntries() = 0;
    virtual bool removeEntries() = 0;
    // The entry was added: a step may clear its form.
    virtual void added() {}
    virtual void showRow(int row) = 0;
    virtual std::vector<QStringList> rows() const = 0;
    virtual std::string summaryText() const = 0;
    // The step's fields beyond the list, shown afresh.
    virtual void refreshFields() {}

    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* modify_ = nullptr;
    QTableWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
};

class SchoolStepPage final : public ListStepPage {
    Q_OBJECT
public:
    SchoolStepPage(DataEntrySession& session, QWidget* parent = nullptr);

    QTableWidget* grades() const { return list(); }
    QComboBox* gradeName() const { return gradeName_; }
    QComboBox* classCount() const { return classCount_; }
    // Days, periods per day, early, morning, afternoon, evening.
    QComboBox* calendarCombo(int i) const { return calendar_[i]; }
    QLineEdit* schoolName() const { return schoolName_; }
    QLineEdit* schoolYear() const { return schoolYear_; }
    QComboBox* term() const { return term_; }

Q_SIGNALS:
    void helpRequested();

private:
    bool addEntry() override;
    bool modifyEntries() override;
    bool removeEntries() override;
    void showRow(int row) override;
    std::vector<QStringList> rows() const override;
    std::string summaryText() const override;
    void refreshFields() override;
    void calendarChanged();
    void schoolTermChanged();

    QLineEdit* schoolName_ = nullptr;
    QLineEdit* schoolYear_ = nullptr;
    QComboBox* term_ = nullptr;
    QComboBox* calendar_[6] = {};
    QComboBox* gradeName_ = nullptr;
    QComboBox* classCount_ = nullptr;
};

class CourseStepPage final : public ListStepPage {
    Q_OBJECT
public:
    CourseStepPage(DataEntrySession& session, QWidget* parent = nullptr);

    QLineEdit* name() const { return name_; }
    QComboBox* isMain() const { return isMain_; }
    QTableWidget* courses() const { return list(); }

private:
    bool addEntry() override;
    bool modifyEntries() override;
    bool removeEntries() override;
    void added() override { name_->clear(); }
    void showRow(int row) override;
    std::vector<QStringList> rows() const override;
    std::string summaryText() const override;
    bool chosenMain() const { return isMain_->currentIndex() == 0; }

    QLineEdit* name_ = nullptr;
    QComboBox* isMain_ = nullptr;
};

class TeacherStepPage final : public ListStepPage {
    Q_OBJECT
public:
    TeacherStepPage(DataEntrySession& session, QWidget* parent = nullptr);

    QLineEdit* name() const { return name_; }
    QComboBox* group() const { return group_; }
    QTableWidget* teachers() const { return list(); }
    QPushButton* renewCodesButton() const { return renewCodes_; }
    QPushButton* codeSlipsButton() const { return codeSlips_; }

Q_SIGNALS:
    // "打印查询码": the slips "教师查询码" are printed by the publishing commands.
    void codeSlipsRequested();

private:
    bool addEntry() override;
    bool modifyEntries() override;
    bool removeEntries() override;
    void added() override { name_->clear(); }
    void showRow(int row) override;
    std::vector<QStringList> rows() const override;
    std::string summaryText() const override;
    void refreshFields() override;

    QLineEdit* name_ = nullptr;
    QComboBox* group_ = nullptr;
    QPushButton* renewCodes_ = nullptr;
    QPushButton* codeSlips_ = nullptr;
};

}  // namespace kestrin::ui
