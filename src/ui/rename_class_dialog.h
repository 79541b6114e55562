// "修改班级名称": choose a class, type its new name.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

namespace kestrin::ui {

class CRenameClassDlg final : public QDialog {
    Q_OBJECT
public:
    CRenameClassDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);
    QListWidget* classes() const { return classes_; }
    QLineEdit* newName() const { return newName_; }
    // Renames the chosen class; a refusal is shown and nothing changes.
    bool renameChosen();
    bool renamedAny() const { return renamed_; }

private:
    void fillClasses();

    SchoolModel& model_;
    Prompter& prompter_;
    QListWidget* classes_ = nullptr;
    QLineEdit* newName_ = nullptr;
    bool renamed_ = false;
};

}  // namespace kestrin::ui
