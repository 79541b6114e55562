// The 学生选科 tab of the 选班排课 window: the grid of students (学号, 姓名,
// 性别, 行政班, 组合 and a column per elective course), paste from a
// spreadsheet, import of the "学生选科" sheet and its template, and the
// combinations per administrative class as a table and a bar chart. Every
// change goes to the electives session.
#pragma once

#include "common/prompter.h"
#include "editing/electives_session.h"
#include "ui/electives_chart.h"

#include <QLabel>
#include <QTableWidget>
#include <QWidget>

namespace kestrin::ui {

class ElectiveStudentsTab final : public QWidget {
    Q_OBJECT
public:
    ElectiveStudentsTab(ElectivesSession& session, Prompter& prompter, QWidget* parent = nullptr);
    void refresh();
    // Pastes the clipboard's rows (also Ctrl+V on the grid).
    void pasteClipboard();

    QTableWidget* grid() const { return grid_; }
    QTableWidget* summary() const { return summary_; }
    CombinationChart* chart() const { return chart_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellEdited(QTableWidgetItem* item);
    void removeSelected();
    void importSheet();
    void exportTemplate();
    void tell(const Result& result);

    ElectivesSession& session_;
    Prompter& prompter_;
    QTableWidget* grid_ = nullptr;
    QTableWidget* summary_ = nullptr;
    CombinationChart* chart_ = nullptr;
    QLabel* count_ = nullptr;
};

}  // namespace kestrin::ui
