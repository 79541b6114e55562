/*
 * The quality report window. The report rows are built once from the model when the window opens,
 * and the class box narrows them through QualityRowsOfClass into a one-column table. Printing and
 * export both read the rows back from the table, so they follow the filter in use. A plain click
 * on a row shows its full text in a box.
 */
#include "ui/quality_window.h"

#include "reports/quality_export.h"
#include "reports/quality_report.h"
#include "reports/report_views.h"
#include "ui/print_commands.h"
#include "ui/report_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrin::ui {

CCheckTabDlg::CCheckTabDlg(const SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter), report_(BuildQualityReport(model)) {
    setWindowTitle(QString::fromUtf8("课表质量查询"));
    std::vector<std::string> classNames;
    for (const SchoolClass& c : model.classes) classNames.push_back(c.name);
    classes_ = MakeFilterBox("所有班级", classNames, this);
    list_ = MakeReportTable({QString::fromUtf8("统计结果")}, this);
    auto* exportButton = new QPushButton(QString::fromUtf8("导出结果"), this);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QString::fromUtf8("按班级筛选"), this));
    filters->addWidget(classes_);
    filters->addStretch();
    auto* buttons = new QHBoxLayout;
    // With no rows shown, the print callback gives no sheets. Otherwise it gives one quality sheet
    // titled by the chosen class, or an empty text when no class is chosen.
    AddPrintButtons(buttons, this, prompter_, [this] {
        const auto rows = shownRows();
        if (rows.empty()) return std::vector<PrintSheet>{};
        return std::vector<PrintSheet>{QualitySheet(model_, rows, ChosenFilter(classes_).value_or(""))};
    });
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(860, 600);

    connect(classes_, &QComboBox::currentIndexChanged, this, [this] { showRows(); });
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) {
        // Reacts only when IsPlainClick holds; column 0 holds the only text.
        if (IsPlainClick()) prompter_.inform(list_->item(row, 0)->text().toStdString(), kReminderTitle);
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        // With an empty table, no file name is asked for before the export is called.
        if (list_->rowCount() == 0) {
            exportTo({});  // the export says there is nothing to write
            return;
        }
        if (auto file = AskExportFile(this)) exportTo(*file);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the table once at the start, because the index signal only fires on later changes.
    showRows();
}

void CCheckTabDlg::showRows() {
    std::vector<QStringList> rows;
    // When no class is chosen, an empty filter is passed, as for all classes.
    for (const std::string& row : QualityRowsOfClass(report_, ChosenFilter(classes_).value_or("")))
        rows.push_back({Utf8(row)});
    FillReportTable(list_, rows);
}

std::vector<std::string> CCheckTabDlg::shownRows() const {
    std::vector<std::string> rows;
    // Reads column 0 of every row, so it relies on FillReportTable giving each row an item there.
    for (int r = 0; r < list_->rowCount(); ++r) rows.push_back(list_->item(r, 0)->text().toStdString());
    return rows;
}

void CCheckTabDlg::exportTo(const std::filesystem::path& file) { ExportQualityReport(shownRows(), file, prompter_); }

}  // namespace kestrin::ui
