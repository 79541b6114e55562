// The school timetable view: every class on one line, the days side by
// side with their periods.
#pragma once

#include "editing/school_table_session.h"
#include "model/school_model.h"
#include "ui/page.h"

#include <QTableWidget>

namespace kestrin::ui {

class CSChoolTabDlg final : public Page {
    Q_OBJECT
public:
    explicit CSChoolTabDlg(SchoolModel& model, QWidget* parent = nullptr);
    QTableWidget* table() const { return table_; }
    // Rows above the first class: the day names and the period labels.
    static constexpr int kHeaderRows = 2;
    void refresh() override;
    // Shows afresh the lines of the classes a change touched (all of them
    // when the change reached beyond their timetables).
    void showChange(const ChangeFlags& flags);

private:
    // The whole table as the session holds it.
    void fill();
    void fillRow(int row);

    SchoolTableSession session_;
    QTableWidget* table_ = nullptr;
};

}  // namespace kestrin::ui
