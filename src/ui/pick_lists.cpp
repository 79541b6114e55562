/*
 * The pages' shared table and caption helpers, and two pick lists that rebuild their rows from the
 * model whenever asked. Every refill goes through ListNames, which clears the QListWidget and
 * fills it again while carrying ticks and the current item over by name, so a list can be refilled
 * at any time without losing the user's choices. ClassCheckList refills when its grade changes or
 * refresh() runs. TeacherPickList refills when its group or initials filter changes or setNames
 * gives new candidates. Both send clicks and tick changes on as signals to the owning page.
 */
#include "ui/pick_lists.h"

#include "editing/class_list.h"
#include "editing/teacher_filter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <set>

namespace kestrin::ui {
namespace {

constexpr const char* kInitialsHint = "首字母查找教师";

// Item texts in list order; with tickedOnly only the checked ones, which is the whole difference
// between ticked() and shown().
std::vector<std::string> Texts(const QListWidget* list, bool tickedOnly) {
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (!tickedOnly || item->checkState() == Qt::Checked) names.push_back(item->text().toStdString());
    }
    return names;
}

// Puts the names into the list, keeping the ticks of names still there.
void ListNames(QListWidget* list, const std::vector<std::string>& names, bool checkable) {
    // Ticks are remembered by text because clear() deletes every item; two rows with the same name
    // therefore share one tick.
    const std::vector<std::string> before = Texts(list, true);
    const std::set<std::string> ticked(before.begin(), before.end());
    const QString current = list->currentItem() ? list->currentItem()->text() : QString();
    // With signals blocked, the clear and refill fire no itemChanged, which would otherwise emit
    // ticksChanged once per row, and no current-item change.
    const QSignalBlocker block(list);
    list->clear();
    for (const std::string& n : names) {
        auto* item = new QListWidgetItem(qs(n), list);
        if (checkable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A name that drops out of the list loses its tick for good: with A and B ticked, a
            // refill with B and C leaves only B ticked and C unticked.
            item->setCheckState(ticked.count(n) ? Qt::Checked : Qt::Unchecked);
        }
        // If several rows share the old current text, the last of them becomes current.
        if (item->text() == current) list->setCurrentItem(item);
    }
}

}  // namespace

QString qs(const std::string& text) { return QString::fromStdString(text); }

void FillTable(QTableWidget* table, const std::vector<std::vector<std::string>>& rows) {
    // The selection is kept by row index, not by content.
    const int selected = table->currentRow();
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
            // A row shorter than the column count gets empty cells; entries past the last column
            // are dropped.
            const std::string text = c < static_cast<int>(rows[r].size()) ? rows[r][c] : std::string();
            auto* item = new QTableWidgetItem(qs(text));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(r, c, item);
        }
    // The old row is selected again only if it still exists: with 3 rows left and row 4 selected
    // before, nothing is selected.
    if (selected >= 0 && selected < table->rowCount()) table->selectRow(selected);
}

QLabel* MakeCaption(const QString& text, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    caption->setFont(bold);
    return caption;
}

// The column count is fixed by the headers, and FillTable fills only that many columns.
QTableWidget* MakeTable(const std::vector<std::string>& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    QStringList labels;
    for (const std::string& h : headers) labels << qs(h);
    table->setHorizontalHeaderLabels(labels);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

ClassCheckList::ClassCheckList(const SchoolModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    grades_ = new QComboBox(this);
    list_ = new QListWidget(this);
    auto* all = new QPushButton(QString::fromUtf8("全选"), this);
    auto* none = new QPushButton(QString::fromUtf8("全不选"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grades_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    // Changing the grade refills the class list; the ticks of the previous grade's classes do not
    // survive, since ListNames keeps only names that are still listed.
    connect(grades_, &QComboBox::currentIndexChanged, this, [this] { listClasses(); });
    connect(all, &QPushButton::clicked, this, [this] { setAllTicked(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAllTicked(false); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT classClicked(item->text()); });
    // Fires for user ticks and for tick() calls alike, as tick() does not block signals.
    connect(list_, &QListWidget::itemChanged, this, [this] { Q_EMIT ticksChanged(); });
    // Fills the grades and classes at once; TeacherPickList, by contrast, shows nothing until
    // setNames.
    refresh();
}

void ClassCheckList::refresh() {
    // The grade is kept by text; if it is gone the first grade is chosen, and with no grades at
    // all the class list is asked for an empty grade name.
    const QString grade = grades_->currentText();
    {
        // Stops currentIndexChanged from running listClasses during the clear and refill, so it
        // runs once afterwards.
        const QSignalBlocker block(grades_);
        grades_->clear();
        for (const std::string& g : GradeChoices(model_)) grades_->addItem(qs(g));
        const int index = grades_->findText(grade);
        grades_->setCurrentIndex(index < 0 ? 0 : index);
    }
    listClasses();
}

void ClassCheckList::listClasses() {
    ListNames(list_, ClassNamesOfGrade(model_, grades_->currentText().toStdString()), true);
    // Sent after every refill, because ListNames blocked itemChanged while the shown set may have
    // changed.
    Q_EMIT ticksChanged();
}

std::vector<std::string> ClassCheckList::ticked() const { return Texts(list_, true); }
std::vector<std::string> ClassCheckList::shown() const { return Texts(list_, false); }

void ClassCheckList::setAllTicked(bool ticked) {
    {
        // Blocked so that one ticksChanged is sent instead of one per row.
        const QSignalBlocker block(list_);
        for (int i = 0; i < list_->count(); ++i) list_->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    Q_EMIT ticksChanged();
}

void ClassCheckList::tick(const QString& name, bool ticked) {
    // Only rows shown now can be ticked; a class of another grade is ignored. Each matched row
    // emits itemChanged and so ticksChanged.
    for (QListWidgetItem* item : list_->findItems(name, Qt::MatchExactly))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

TeacherPickList::TeacherPickList(const SchoolModel& model, bool checkable, QWidget* parent)
    : QWidget(parent), model_(model), checkable_(checkable) {
    groups_ = new QComboBox(this);
    list_ = new QListWidget(this);
    initials_ = new QLineEdit(this);
    initials_->setPlaceholderText(QString::fromUtf8(kInitialsHint));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(groups_);
    layout->addWidget(list_, 1);
    layout->addWidget(initials_);
    // Choosing a group or typing initials both refill the list from names_.
    connect(groups_, &QComboBox::currentIndexChanged, this, [this] { listTeachers(); });
    connect(initials_, &QLineEdit::textChanged, this, [this] { listTeachers(); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT teacherClicked(item->text()); });
    connect(list_, &QListWidget::itemChanged, this, [this] { Q_EMIT ticksChanged(); });
}

void TeacherPickList::setNames(std::vector<std::string> names) {
    names_ = std::move(names);
    const QString group = groups_->currentText();
    {
        const QSignalBlocker block(groups_);
        groups_->clear();
        for (const std::string& g : TeacherGroupNames(model_)) groups_->addItem(qs(g));
        const int index = groups_->findText(group);
        // Unlike the grade box, a missing previous group (the first call included) selects the
        // last entry.
        groups_->setCurrentIndex(index < 0 ? groups_->count() - 1 : index);
    }
    listTeachers();
}

void TeacherPickList::listTeachers() {
    // The candidates from setNames, narrowed by group and initials; checkable_ decides whether
    // rows get check boxes.
    ListNames(list_,
              FilterTeacherNames(model_, names_, groups_->currentText().toStdString(), initials_->text().toStdString()),
              checkable_);
}

std::string TeacherPickList::selected() const {
    // An empty string when no row is current.
    return list_->currentItem() ? list_->currentItem()->text().toStdString() : std::string();
}
std::vector<std::string> TeacherPickList::ticked() const { return Texts(list_, true); }
std::vector<std::string> TeacherPickList::shown() const { return Texts(list_, false); }

void TeacherPickList::select(const QString& name) {
    // A name filtered out of view leaves the current row unchanged.
    for (QListWidgetItem* item : list_->findItems(name, Qt::MatchExactly)) list_->setCurrentItem(item);
}

}  // namespace kestrin::ui
