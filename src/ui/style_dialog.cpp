/*
 * Shows one checkbox per TimetableStyle field, grouped by class, teacher and school master tables
 * and preset from the style passed in; style() reads the four boxes back. Nothing is written
 * anywhere by the dialog itself.
 */
#include "ui/style_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

QCheckBox* AddBox(QGroupBox* group, const char* text, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text), group);
    box->setChecked(checked);
    // The group's vertical layout is made on its first box, so later boxes stack under it.
    if (!group->layout()) new QVBoxLayout(group);
    group->layout()->addWidget(box);
    return box;
}

}  // namespace

CSetTabStyleDlg::CSetTabStyleDlg(const TimetableStyle& style, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("选择样式"));
    auto* classes = new QGroupBox(QString::fromUtf8("班级课表"), this);
    classTeacherNames_ = AddBox(classes, "保存教师姓名", style.classTableTeacherNames);
    auto* teachers = new QGroupBox(QString::fromUtf8("教师课表"), this);
    teacherClassNames_ = AddBox(teachers, "保存班级名称", style.teacherTableClassNames);
    auto* summary = new QGroupBox(QString::fromUtf8("学校总课表"), this);
    summaryTeacherNames_ = AddBox(summary, "保存教师姓名", style.summaryTeacherNames);
    summaryFullCourseNames_ = AddBox(summary, "保存课程全称", style.summaryFullCourseNames);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* g : {classes, teachers, summary}) layout->addWidget(g);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The values follow the declaration order of TimetableStyle's fields, so reordering those fields
// would swap the settings.
TimetableStyle CSetTabStyleDlg::style() const {
    return {classTeacherNames_->isChecked(), teacherClassNames_->isChecked(), summaryTeacherNames_->isChecked(),
            summaryFullCourseNames_->isChecked()};
}

}  // namespace kestrin::ui
