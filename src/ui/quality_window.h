// The quality report window ("课表质量查询"): the report's rows, narrowed
// to one class when one is chosen, their export and a message box with the
// text of a clicked row; the shown rows print on A4 pages or go to a PDF.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <QComboBox>
#include <QDialog>
#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace kestrin::ui {

class CCheckTabDlg final : public QDialog {
    Q_OBJECT
public:
    CCheckTabDlg(const SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    QTableWidget* list() const { return list_; }
    QComboBox* classBox() const { return classes_; }
    void exportTo(const std::filesystem::path& file);

private:
    void showRows();
    // The rows the list shows now, as exported and printed.
    std::vector<std::string> shownRows() const;

    const SchoolModel& model_;
    Prompter& prompter_;
    std::vector<std::string> report_;
    QComboBox* classes_ = nullptr;
    QTableWidget* list_ = nullptr;
};

}  // namespace kestrin::ui
