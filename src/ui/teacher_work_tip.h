// The teacher's assignment detail window: every class course the teacher
// gives with its weekly hours.
#pragma once

#include "model/school_model.h"

#include <QDialog>
#include <QTableWidget>

namespace kestrin::ui {

class CTcWorkTip final : public QDialog {
    Q_OBJECT
public:
    CTcWorkTip(const SchoolModel& model, const QString& teacher, QWidget* parent = nullptr);
    QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_ = nullptr;
};

}  // namespace kestrin::ui
