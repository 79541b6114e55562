/*
 * Renames classes of the model. The list shows the model's class names, and choosing one copies
 * its name into the edit field. "修改" passes the selected name and the trimmed new text to
 * RenameClassEverywhere, shows its reason on failure and keeps the dialog open. On success it sets
 * renamed_ and refills the list.
 */
#include "ui/rename_class_dialog.h"

#include "editing/rename_class.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrin::ui {

CRenameClassDlg::CRenameClassDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter) {
    setWindowTitle(QString::fromUtf8("修改班级名称"));
    classes_ = new QListWidget(this);
    newName_ = new QLineEdit(this);
    auto* rename = new QPushButton(QString::fromUtf8("修改"), this);
    auto* close = new QPushButton(QString::fromUtf8("返回"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("新的班级名称"), this));
    row->addWidget(newName_, 1);
    row->addWidget(rename);
    row->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("班级列表"), this));
    layout->addWidget(classes_, 1);
    layout->addLayout(row);
    resize(420, 420);
    fillClasses();
    // Each change of selection overwrites the edit field with the chosen name, so the user edits
    // the old name.
    connect(classes_, &QListWidget::currentTextChanged, newName_, &QLineEdit::setText);
    connect(rename, &QPushButton::clicked, this, &CRenameClassDlg::renameChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void CRenameClassDlg::fillClasses() {
    classes_->clear();
    for (const SchoolClass& c : model_.classes) classes_->addItem(QString::fromStdString(c.name));
}

bool CRenameClassDlg::renameChosen() {
    const QListWidgetItem* item = classes_->currentItem();
    // With nothing selected, an empty old name is passed, and RenameClassEverywhere decides the
    // outcome.
    const std::string selected = item ? item->text().toStdString() : std::string();
    const Result renamed = RenameClassEverywhere(model_, selected, newName_->text().trimmed().toStdString());
    if (!renamed) {
        prompter_.inform(renamed.reason(), kAppTitle);
        return false;
    }
    renamed_ = true;
    // The row is saved before the refill because clearing the list drops the selection. Setting it
    // back also refills the edit field through the selection signal.
    const int row = classes_->currentRow();
    fillClasses();
    classes_->setCurrentRow(row);
    return true;
}

}  // namespace kestrin::ui
