// "最近任务": where projects, exported data and timetables were last saved,
// each folder with a link that opens it in the file manager.
#pragma once

#include "common/profile.h"

#include <QDialog>
#include <QTableWidget>

namespace kestrin::ui {

class CSavedLocationsDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CSavedLocationsDlg(const Profile& profile, QWidget* parent = nullptr);
    QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_ = nullptr;
};

}  // namespace kestrin::ui
