/*
 * Lists one teacher's class courses in a read-only three-column table of class, course and weekly
 * hours, filled from TeacherWorkRows, with whole-row selection and block copy, and titled by
 * TeacherWorkTitle.
 */
#include "ui/teacher_work_tip.h"

#include "editing/teacher_work.h"
#include "ui/clipboard_commands.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace kestrin::ui {

CTcWorkTip::CTcWorkTip(const SchoolModel& model, const QString& teacher, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromStdString(TeacherWorkTitle(teacher.toStdString())));
    const auto rows = TeacherWorkRows(model, teacher.toStdString());
    table_ = new QTableWidget(static_cast<int>(rows.size()), 3, this);
    table_->setHorizontalHeaderLabels(
        {QString::fromUtf8("班级"), QString::fromUtf8("课程"), QString::fromUtf8("周课时")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    EnableBlockCopy(table_);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 3; ++c) table_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows[r][c])));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    resize(360, 320);
}

}  // namespace kestrin::ui
