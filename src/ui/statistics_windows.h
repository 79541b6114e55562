// The statistics windows: teacher loads ("教师课时统计") with the detail
// window of one teacher, the teacher and course distributions over the
// week, and the slot query ("上课情况查询"). Each fills its list from the
// core statistics and exports it with the core's messages.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "reports/statistics.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace kestrin::ui {

// The filter row of a statistics window; the boxes a window does not use
// stay null.
struct StatisticsFilterBoxes {
    QLineEdit* initials = nullptr;
    QComboBox* grade = nullptr;
    QComboBox* className = nullptr;
    QComboBox* group = nullptr;
    StatisticsFilter filter() const;
};

class CCountCourseDlg final : public QDialog {
    Q_OBJECT
public:
    CCountCourseDlg(const SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);
    QTableWidget* list() const { return list_; }
    const StatisticsFilterBoxes& filters() const { return boxes_; }

private:
    void showRows();
    const SchoolModel& model_;
    Prompter& prompter_;
    StatisticsFilterBoxes boxes_;
    std::vector<TeacherLoad> rows_;
    QTableWidget* list_ = nullptr;
};

// The lessons of each teacher (CTcDistriDlg) or each course (CCouDistDlg)
// per period of the day and per day of the week.
class CDistributionDlg : public QDialog {
    Q_OBJECT
public:
    CDistributionDlg(const SchoolModel& model, Prompter& prompter, bool teachers, QWidget* parent = nullptr);
    QTableWidget* list() const { return list_; }
    const StatisticsFilterBoxes& filters() const { return boxes_; }

private:
    void showRows();
    const SchoolModel& model_;
    Prompter& prompter_;
    bool teachers_;
    StatisticsFilterBoxes boxes_;
    std::vector<DistributionRow> rows_;
    QTableWidget* list_ = nullptr;
};

class CTcDistriDlg final : public CDistributionDlg {
public:
    CTcDistriDlg(const SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr)
        : CDistributionDlg(model, prompter, true, parent) {}
};

class CCouDistDlg final : public CDistributionDlg {
public:
    CCouDistDlg(const SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr)
        : CDistributionDlg(model, prompter, false, parent) {}
};

class CFindTabDlg final : public QDialog {
    Q_OBJECT
public:
    CFindTabDlg(const SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);
    // Shows who teaches and who is free at the slot.
    void query(int day, int period);
    QTableWidget* teaching() const { return teaching_; }
    QTableWidget* free() const { return free_; }
    QString summary() const { return summary_->text(); }

private:
    const SchoolModel& model_;
    Prompter& prompter_;
    std::optional<SlotQuery> result_;
    int day_ = 0, period_ = 0;
    QLabel* caption_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* teaching_ = nullptr;
    QTableWidget* free_ = nullptr;
};

}  // namespace kestrin::ui
