// The 分班与时段 tab of the 选班排课 window: the button that sections the
// grade (on the worker, in a progress window), the bound line, the teaching
// classes with their lock, the blocks with their slots, the requests no
// teaching class takes with the reason, the check of the stored classes,
// pins of students and the roster print.
#pragma once

#include "common/prompter.h"
#include "editing/electives_session.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

namespace kestrin::ui {

class ElectiveSectionsTab final : public QWidget {
    Q_OBJECT
public:
    ElectiveSectionsTab(ElectivesSession& session, Prompter& prompter, QWidget* parent = nullptr);
    void refresh();
    // "分班与时段": the sectioning runs in its progress window and is applied
    // as one step unless it was stopped.
    void runSectioning();

    QPushButton* sectionButton() const { return section_; }
    QTableWidget* classes() const { return classes_; }
    QTableWidget* blocks() const { return blocks_; }
    QLabel* boundLine() const { return bound_; }
    QListWidget* unmet() const { return unmet_; }

private:
    void lockEdited(QTableWidgetItem* item);
    // The teaching class of the selected row; empty when none.
    std::string selectedClass() const;
    void pin(bool on);
    void tell(const Result& result);

    ElectivesSession& session_;
    Prompter& prompter_;
    QPushButton* section_ = nullptr;
    QLabel* bound_ = nullptr;
    QTableWidget* classes_ = nullptr;
    QTableWidget* blocks_ = nullptr;
    QListWidget* unmet_ = nullptr;
    QLineEdit* pinId_ = nullptr;
};

}  // namespace kestrin::ui
