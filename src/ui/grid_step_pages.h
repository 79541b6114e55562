// The last two steps of the data-entry wizard: the weekly-hours grid and the
// teaching-assignment grid (classes down, courses across). Typed cells,
// column fills and pasted blocks go to the data-entry session as they are;
// the grids show what the session holds afterwards.
#pragma once

#include "editing/data_entry_session.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

namespace kestrin::ui {

// Rows: classes grade by grade; columns: the course list.
class EntryGrid final : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    // The clipboard's text goes in at the current cell (Ctrl+V, "粘贴").
    void requestPaste();
    // The selected cells are emptied ("剪切" after the copy).
    void requestClear() { Q_EMIT clearRequested(); }

Q_SIGNALS:
    void pasteRequested(int row, int column, const QString& text);
    void clearRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class HoursStepPage final : public QWidget {
    Q_OBJECT
public:
    HoursStepPage(DataEntrySession& session, QWidget* parent = nullptr);
    void refresh();

    EntryGrid* grid() const { return grid_; }
    QComboBox* kind() const { return kind_; }
    QPushButton* fillButton() const { return fill_; }

private:
    HoursKind chosenKind() const { return static_cast<HoursKind>(kind_->currentIndex()); }

    DataEntrySession& session_;
    QComboBox* kind_ = nullptr;
    QPushButton* fill_ = nullptr;
    EntryGrid* grid_ = nullptr;
    std::vector<GridRow> rows_;
    std::vector<std::string> columns_;
};

class AssignmentStepPage final : public QWidget {
    Q_OBJECT
public:
    AssignmentStepPage(DataEntrySession& session, QWidget* parent = nullptr);
    void refresh();

    EntryGrid* grid() const { return grid_; }
    QLineEdit* initials() const { return initials_; }
    QListWidget* teachers() const { return teachers_; }
    QPushButton* assignButton() const { return assign_; }
    QLabel* load() const { return load_; }

private:
    std::vector<EntryCell> chosenCells() const;
    void listTeachers();
    std::string chosenTeacher() const;

    DataEntrySession& session_;
    EntryGrid* grid_ = nullptr;
    QLineEdit* initials_ = nullptr;
    QListWidget* teachers_ = nullptr;
    QPushButton* assign_ = nullptr;
    QPushButton* unassign_ = nullptr;
    QLabel* load_ = nullptr;
    std::vector<GridRow> rows_;
    std::vector<std::string> columns_;
};

}  // namespace kestrin::ui
