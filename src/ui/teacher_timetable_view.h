// The teacher timetable view: the teacher list with its lock column, the
// teaching-research group box and the name-initial filter, and the chosen
// teacher's week coloured by the teacher diagnosis.
#pragma once

#include "editing/teacher_filter.h"
#include "model/school_model.h"
#include "ui/page.h"
#include "ui/timetable_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kestrin::ui {

class CTcTabDlg final : public Page {
    Q_OBJECT
public:
    explicit CTcTabDlg(SchoolModel& model, QWidget* parent = nullptr);

    // Shows the teacher's week; `coloured` adds the diagnosis colours.
    void showTeacher(const QString& name, bool coloured);
    QString selectedTeacher() const { return selected_; }
    QString title() const { return title_->text(); }
    QTableWidget* teacherList() const { return list_; }
    QComboBox* groupBox() const { return groups_; }
    QLineEdit* initialBox() const { return initials_; }
    TimetableGrid* grid() const { return grid_; }
    // The names the list shows, top to bottom.
    QStringList listedTeachers() const;
    void refresh() override;

Q_SIGNALS:
    // A lesson of the teacher was clicked: the class it is given to.
    void classClicked(const QString& className);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGroups();
    void listTeachers(const std::vector<std::string>& names);
    void showFirstListed();
    void onListClicked(int row, int column);
    void onInitialsTyped(const QString& text);

    SchoolModel& model_;
    QString selected_;
    QComboBox* groups_ = nullptr;
    QTableWidget* list_ = nullptr;
    QLineEdit* initials_ = nullptr;
    QLabel* title_ = nullptr;
    TimetableGrid* grid_ = nullptr;
};

}  // namespace kestrin::ui
