/*
 * A dialog around a PlacementGradeSession. Grade, class and course tables sit on the left; a
 * period-by-day grid with day, period and state choices and buttons sits on the right. Every click
 * goes to the session, then redraw paints the lists and grid again from the session's state, so
 * the widgets keep nothing but the combo choices. The session is built in the initialiser list,
 * before any widget reads from it.
 */
#include "ui/arr_feature_dialog.h"

#include "ui/check_tables.h"
#include "ui/help_pages.h"
#include "ui/pick_lists.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

// A combo of the given texts with the first one chosen, so each choice starts at index 0.
QComboBox* ChoiceBox(const std::vector<std::string>& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const std::string& item : items) box->addItem(qs(item));
    box->setCurrentIndex(0);
    return box;
}

}  // namespace

CArrFeatureDlg::CArrFeatureDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(model, prompter) {
    setWindowTitle(qs(kFeatureCaption));
    grades_ = MakeTable({"年级"}, this);
    classes_ = MakeTable({"班级名称"}, this);
    courses_ = MakeTable({"课程名称", "周课时", "晚课时", "早课时"}, this);
    // An hour column the school has no periods for takes no room.
    courses_->setColumnHidden(2, !session_.showsEveningHours());
    courses_->setColumnHidden(3, !session_.showsEarlyHours());
    std::vector<std::vector<std::string>> gradeRows;
    for (const std::string& g : session_.gradeRows()) gradeRows.push_back({g});
    FillTable(grades_, gradeRows);

    // Rows are periods and columns days. The session counts both from 1, so header d reads
    // kDayNames[d].
    grid_ = new QTableWidget(session_.periods(), session_.days(), this);
    QStringList days, periods;
    for (int d = 1; d <= session_.days(); ++d) days << qs(std::string(kDayNames[d]));
    for (int p = 1; p <= session_.periods(); ++p) periods << QString::fromUtf8("第%1节").arg(p);
    grid_->setHorizontalHeaderLabels(days);
    grid_->setVerticalHeaderLabels(periods);
    // The grid only shows cells and reports clicks; editing and selection are off, so a click
    // never changes a cell by itself.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    day_ = ChoiceBox(session_.dayChoices(), this);
    period_ = ChoiceBox(session_.periodChoices(), this);
    state_ = ChoiceBox(PlacementGradeSession::stateChoices(), this);

    auto* lists = new QVBoxLayout;
    lists->addWidget(grades_, 2);
    lists->addWidget(classes_, 3);
    lists->addWidget(courses_, 3);
    auto* choices = new QHBoxLayout;
    for (QComboBox* box : {day_, period_, state_}) choices->addWidget(box);
    auto* buttons = new QHBoxLayout;
    QPushButton* help = addButton("帮助", buttons);
    QPushButton* explain = addButton("什么叫排课特征", buttons);
    QPushButton* reset = addButton("重置", buttons);
    batch_ = addButton("批量", buttons);
    QPushButton* back = addButton("返回", buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(grid_, 1);
    right->addLayout(choices);
    right->addLayout(buttons);
    right->addWidget(new QLabel(qs(kFeatureHint), this));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists, 2);
    layout->addLayout(right, 3);

    OnRowClicked(grades_, this, [this](int row) {
        session_.clickGrade(row);
        redraw();
    });
    ForwardClassAndCourseClicks(classes_, courses_, this, session_, [this] { redraw(); });
    // Qt's row and column count from 0 while the session takes day then period from 1: row 2,
    // column 0 becomes clickCell(1, 3).
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        session_.clickCell(column + 1, row + 1);
        redraw();
    });
    connect(batch_, &QPushButton::clicked, this, [this] {
        // The three combo indices go to the session as they are, with no mapping to days or
        // periods here.
        session_.batch(day_->currentIndex(), period_->currentIndex(), state_->currentIndex());
        redraw();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        session_.reset();
        redraw();
    });
    connect(explain, &QPushButton::clicked, this, [this] { session_.explain(); });
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(help::kPlacementFeatures); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    redraw();
    resize(1100, 640);
}

QPushButton* CArrFeatureDlg::addButton(const char* text, QLayout* layout) {
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    // Off, so pressing Enter in the dialog does not trigger a button chosen as default
    // automatically.
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

void CArrFeatureDlg::redraw() {
    PaintCheckList(classes_, session_.classes());
    PaintCheckList(courses_, session_.courses());
    for (int p = 1; p <= session_.periods(); ++p)
        for (int d = 1; d <= session_.days(); ++d) {
            // Each redraw puts a new item in every cell; the table frees the item it replaces.
            auto* item = new QTableWidgetItem(qs(session_.cellWord(d, p)));
            item->setTextAlignment(Qt::AlignCenter);
            if (const std::optional<Rgb> rgb = session_.cellColour(d, p)) {
                const QColor background(rgb->r, rgb->g, rgb->b);
                item->setBackground(background);
                // Text turns white on dark backgrounds and black on light ones, by HSL lightness.
                // For example, rgb(30, 60, 200) has lightness (200 + 30) / 2 = 115, so its text is
                // white.
                item->setForeground(background.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
            }
            grid_->setItem(p - 1, d - 1, item);
        }
}

}  // namespace kestrin::ui
