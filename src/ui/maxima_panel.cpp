/*
 * Builds the right-hand panel of the maximum windows: two two-column tables, one per MaxKind, each
 * with a hidden combo box in its viewport. A cell click tells MaximaLists the row and whether the
 * label or the value was clicked, then redraw fills both tables from the labels and the Values
 * callback. The editor is placed over the current row's value cell only when MaximaLists says that
 * kind's editor is open. Picking from the box closes the editors, passes the chosen index to
 * Choose and emits chosen.
 */
#include "ui/maxima_panel.h"

#include "ui/pick_lists.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrin::ui {

MaximaPanel::MaximaPanel(MaximaLists& lists, Values values, Choose choose, QWidget* parent)
    : QWidget(parent), lists_(lists), values_(std::move(values)) {
    days_ = MakeTable({"星期", "最大节数"}, this);
    periods_ = MakeTable({"节次", "最大节数"}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8("每天允许安排的最大次数"), this));
    layout->addWidget(days_, 2);
    layout->addWidget(new QLabel(QString::fromUtf8("每节允许安排的最大次数"), this));
    layout->addWidget(periods_, 3);
    for (MaxKind kind : {MaxKind::PerDay, MaxKind::PerPeriod}) {
        // Parented to the viewport so that visualItemRect, given in viewport coordinates, can be
        // used directly as the box's geometry.
        auto* box = new QComboBox(table(kind)->viewport());
        // The box lists MaximaLists::choices in order; Choose receives the picked index, not its
        // text.
        for (const std::string& item : MaximaLists::choices(kind)) box->addItem(qs(item));
        box->hide();
        (kind == MaxKind::PerDay ? dayEditor_ : periodEditor_) = box;
        connect(table(kind), &QTableWidget::cellClicked, this, [this, kind](int row, int column) {
            // Column 1 holds the value; any other column counts as a label click.
            if (column == 1)
                lists_.clickValue(kind, row);
            else
                lists_.clickLabel(kind, row);
            redraw();
        });
        // The editor follows its cell when the columns are laid out again.
        QHeaderView* header = table(kind)->horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, [this, kind] { placeEditor(kind); });
        connect(header, &QHeaderView::geometriesChanged, this, [this, kind] { placeEditor(kind); });
        // activated fires only on user picks, so the setCurrentIndex in placeEditor does not reach
        // Choose.
        connect(box, &QComboBox::activated, this, [this, kind, choose](int value) {
            // Editors are closed before Choose so that the redraw that follows chosen hides the
            // box.
            lists_.closeEditors();
            choose(kind, value);
            Q_EMIT chosen();
        });
    }
}

void MaximaPanel::redraw() {
    for (MaxKind kind : {MaxKind::PerDay, MaxKind::PerPeriod}) {
        const std::vector<std::string>& labels = lists_.labels(kind);
        // Fewer values than labels leave blank value cells: with 5 labels and 3 values, the last
        // two rows have empty cells.
        const std::vector<std::string> values = values_(kind);
        std::vector<std::vector<std::string>> rows;
        for (std::size_t i = 0; i < labels.size(); ++i)
            rows.push_back({labels[i], i < values.size() ? values[i] : std::string()});
        // Table signals are blocked while refilling and reselecting, so no cellClicked reaches
        // MaximaLists from this code.
        const QSignalBlocker block(table(kind));
        FillTable(table(kind), rows);
        if (const std::optional<int> row = lists_.currentRow(kind)) table(kind)->selectRow(*row);
        placeEditor(kind);
    }
}

void MaximaPanel::placeEditor(MaxKind kind) {
    QComboBox* box = editor(kind);
    const std::optional<int> row = lists_.currentRow(kind);
    // Since openEditor yields a single kind, at most one of the two boxes is shown, and neither is
    // shown without a current row.
    if (lists_.openEditor() != kind || !row) {
        box->hide();
        return;
    }
    QTableWidgetItem* cell = table(kind)->item(*row, 1);
    box->setGeometry(table(kind)->visualItemRect(cell));
    // Blocked so setting the index does not emit; a cell text not among the choices gives findText
    // -1 and an empty selection.
    const QSignalBlocker block(box);
    box->setCurrentIndex(box->findText(cell->text()));
    box->show();
    box->setFocus();
}

}  // namespace kestrin::ui
