// The right half of the two maximum windows: the day list and the period
// list with their "最大节数" cells, and the drop-down list that opens over
// the clicked cell. Which editor is open and which row is current is the
// core's MaximaLists; values come from and go to the window's session.
#pragma once

#include "editing/rule_dialogs/maxima_lists.h"

#include <QComboBox>
#include <QTableWidget>
#include <QWidget>

#include <functional>

namespace kestrin::ui {

class MaximaPanel final : public QWidget {
    Q_OBJECT
public:
    using Values = std::function<std::vector<std::string>(MaxKind)>;
    using Choose = std::function<void(MaxKind, int)>;
    MaximaPanel(MaximaLists& lists, Values values, Choose choose, QWidget* parent = nullptr);

    QTableWidget* table(MaxKind kind) const { return kind == MaxKind::PerDay ? days_ : periods_; }
    QComboBox* editor(MaxKind kind) const { return kind == MaxKind::PerDay ? dayEditor_ : periodEditor_; }
    void redraw();

Q_SIGNALS:
    // A value was chosen (written or refused): the window shows itself afresh.
    void chosen();

private:
    void placeEditor(MaxKind kind);

    MaximaLists& lists_;
    Values values_;
    QTableWidget* days_ = nullptr;
    QTableWidget* periods_ = nullptr;
    QComboBox* dayEditor_ = nullptr;
    QComboBox* periodEditor_ = nullptr;
};

}  // namespace kestrin::ui
