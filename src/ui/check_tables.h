// Painting a core check list (rows with check boxes and a current row) into
// a read-only table. The tick is shown, never toggled by the table itself:
// a click on a row goes to the session, which decides what the tick becomes.
#pragma once

#include "editing/rule_dialogs/check_list.h"

#include <QTableWidget>

#include <functional>

namespace kestrin::ui {

// Rows, texts and ticks of the list; the current row is selected.
void PaintCheckList(QTableWidget* table, const CheckList& list);
// A click on a row or on the column header of the table calls the function.
void OnRowClicked(QTableWidget* table, QObject* context, std::function<void(int row)> clicked);
void OnHeaderClicked(QTableWidget* table, QObject* context, std::function<void()> clicked);

// The ticked class list and course list of a rule dialog: clicks on their
// rows and headers go to the session, then the dialog is drawn again.
template <class Session>
void ForwardClassAndCourseClicks(QTableWidget* classes, QTableWidget* courses, QObject* context, Session& session,
                                 std::function<void()> redraw) {
    OnRowClicked(classes, context, [&session, redraw](int row) {
        session.clickClass(row);
        redraw();
    });
    OnRowClicked(courses, context, [&session, redraw](int row) {
        session.clickCourse(row);
        redraw();
    });
    OnHeaderClicked(classes, context, [&session, redraw] {
        session.clickClassHeader();
        redraw();
    });
    OnHeaderClicked(courses, context, [&session, redraw] {
        session.clickCourseHeader();
        redraw();
    });
}

}  // namespace kestrin::ui
