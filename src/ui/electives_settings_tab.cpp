/*
 * Shows the elective settings as an editable table with a blank last row for a new setting. Each
 * edited cell is sent to the session by row and column; on a refusal the table is rebuilt from the
 * session so the cell shows the stored value again. A new row can only be started from the course
 * column. Buttons add default settings for requested courses that lack one and remove the selected
 * setting.
 */
#include "ui/electives_settings_tab.h"

#include "exchange/electives_sheets.h"
#include "scheduler/elective_defaults.h"
#include "ui/electives_tables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrin::ui {

namespace {

// cellEdited turns the column index straight into a SettingColumn, so reordering these columns
// changes which field an edit lands in.
constexpr const char* kHeaders[] = {"课程", "层次", "周课时", "最少人数", "最多人数", "任课教师（教师×教学班数）",
                                    "教室"};

}  // namespace

ElectiveSettingsTab::ElectiveSettingsTab(ElectivesSession& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
    auto* defaults = new QPushButton(QString::fromUtf8("添加缺省设置"), this);
    defaults->setToolTip(QString::fromUtf8("为学生选了、却还没有设置的课程（层次）添加缺省设置"));
    connect(defaults, &QPushButton::clicked, this, [this] {
        // A return of 0 means no setting was added, which is the only case reported.
        if (session_.addDefaultSettings() == 0) prompter_.inform("每门课程（层次）都已有走班设置", "选班排课");
    });
    auto* remove = new QPushButton(QString::fromUtf8("删除所选设置"), this);
    connect(remove, &QPushButton::clicked, this, [this] {
        // With no current row, currentRow is −1 and row 0 is sent instead.
        const Result r = session_.removeSetting(static_cast<std::size_t>(std::max(0, table_->currentRow())));
        if (!r) prompter_.inform(r.reason(), "选班排课");
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addWidget(remove);
    buttons->addStretch(1);

    auto* note = new QLabel(
        QString::fromUtf8("缺省设置：选考每周%1节、学考每周%2节，每个教学班%3～%4人；任课教师为全校教这门课的教师"
                          "（多留一位备用），教室为本年级的行政班教室。最后一行空行输入课程名称即可添加一行设置。")
            .arg(kDefaultChosenHours)
            .arg(kDefaultPassHours)
            .arg(kDefaultMinSize)
            .arg(kDefaultMaxSize),
        this);
    note->setWordWrap(true);
    table_ = MakeTable(this);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    connect(table_, &QTableWidget::itemChanged, this, &ElectiveSettingsTab::cellEdited);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(note);
    layout->addWidget(table_, 1);
    refresh();
}

void ElectiveSettingsTab::refresh() {
    QStringList headers;
    for (const char* h : kHeaders) headers << QString::fromUtf8(h);
    TextRows rows;
    for (const ElectiveSetting& s : session_.electives().settings)
        rows.push_back({s.course, std::string(LevelText(s.level)), std::to_string(s.hours), std::to_string(s.minSize),
                        std::to_string(s.maxSize), data_workbook::TeacherQuotasText(s.teachers),
                        data_workbook::ListText(s.rooms)});
    // One empty row as wide as the headers, after all stored settings.
    rows.emplace_back(std::size(kHeaders));  // where a new setting is typed
    FillTable(table_, headers, rows, true);
}

void ElectiveSettingsTab::cellEdited(QTableWidgetItem* item) {
    const auto row = static_cast<std::size_t>(item->row());
    // The blank row's index equals the number of stored settings.
    const bool newRow = row == session_.electives().settings.size();
    // Text typed into another column of the blank row is discarded by the refresh, since a setting
    // starts from its course.
    if (newRow && item->column() != static_cast<int>(SettingColumn::Course)) {
        refresh();
        prompter_.inform("请先在这一行输入课程名称", "选班排课");
        return;
    }
    const Result r =
        session_.setSettingCell(row, static_cast<SettingColumn>(item->column()), item->text().toStdString());
    if (!r) {
        refresh();
        prompter_.inform(r.reason(), "选班排课");
    }
}

}  // namespace kestrin::ui
