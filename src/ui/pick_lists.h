// The lists the condition pages pick from, and the small pieces those pages
// share (caption, read-only tables): classes by grade with check boxes
// and "全选"/"全不选", and teachers filtered by teaching-research group and
// by the initials of the name. Both only show names; the pages pass what is
// clicked and ticked to their core session.
#pragma once

#include "model/school_model.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QWidget>

#include <string>
#include <vector>

namespace kestrin::ui {

QString qs(const std::string& text);
// Fills the table with the rows' texts, one item per cell, read-only.
void FillTable(QTableWidget* table, const std::vector<std::vector<std::string>>& rows);
// The bold caption line of a page.
QLabel* MakeCaption(const QString& text, QWidget* parent);
// A read-only table with single-row selection and these headers.
QTableWidget* MakeTable(const std::vector<std::string>& headers, QWidget* parent);

class ClassCheckList final : public QWidget {
    Q_OBJECT
public:
    ClassCheckList(const SchoolModel& model, QWidget* parent = nullptr);

    // Lists the grades and the classes of the chosen grade afresh; ticks stay.
    void refresh();
    QComboBox* gradeBox() const { return grades_; }
    QListWidget* list() const { return list_; }
    // The ticked classes shown, top to bottom.
    std::vector<std::string> ticked() const;
    std::vector<std::string> shown() const;
    void setAllTicked(bool ticked);
    void tick(const QString& name, bool ticked);

Q_SIGNALS:
    void classClicked(const QString& name);
    void ticksChanged();

private:
    void listClasses();

    const SchoolModel& model_;
    QComboBox* grades_ = nullptr;
    QListWidget* list_ = nullptr;
};

class TeacherPickList final : public QWidget {
    Q_OBJECT
public:
    TeacherPickList(const SchoolModel& model, bool checkable, QWidget* parent = nullptr);

    // The teachers the list may show (before the group and initials filter).
    void setNames(std::vector<std::string> names);
    QComboBox* groupBox() const { return groups_; }
    QLineEdit* initialBox() const { return initials_; }
    QListWidget* list() const { return list_; }
    std::string selected() const;
    std::vector<std::string> ticked() const;
    std::vector<std::string> shown() const;
    void select(const QString& name);

Q_SIGNALS:
    void teacherClicked(const QString& name);
    void ticksChanged();

private:
    void listTeachers();

    const SchoolModel& model_;
    bool checkable_;
    std::vector<std::string> names_;
    QComboBox* groups_ = nullptr;
    QLineEdit* initials_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace kestrin::ui
