// The data-entry page: until the entry wizard is built it shows what the
// project holds (the week, the grades with their classes, the teachers).
#pragma once

#include "model/school_model.h"
#include "ui/page.h"

#include <QLabel>
#include <QTableWidget>

namespace kestrin::ui {

class CInputDataDlg final : public Page {
    Q_OBJECT
public:
    explicit CInputDataDlg(SchoolModel& model, QWidget* parent = nullptr);
    // "每星期上%d天，每天上%d节课，共%d个年级，%d个班级"
    QString summary() const { return summary_->text(); }
    QTableWidget* grades() const { return grades_; }
    void refresh() override;

private:
    SchoolModel& model_;
    QLabel* school_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* grades_ = nullptr;
    QTableWidget* classes_ = nullptr;
};

}  // namespace kestrin::ui
