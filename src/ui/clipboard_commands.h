// Cut, copy and paste of the main window and the report windows. Copy puts
// the selected cells of a table on the clipboard as a tab-separated block a
// spreadsheet pastes; on a timetable page it copies the week shown. Cut and
// paste act only where a page takes typed input: text fields and the
// data-entry grids, whose session checks a pasted block.
#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <QTableWidget>

namespace kestrin::ui {

class CMainFrame;

// The selected cells as a tab-separated block, the whole table when nothing
// is selected; the headers of the block's columns first when asked for.
QString SelectedBlockText(const QTableWidget* table, bool withHeaders);
void CopySelectedBlock(const QTableWidget* table, bool withHeaders);
// A read-only list whose rows can be chosen together and copied with their
// column headers (Ctrl+C and the context menu's "复制").
void EnableBlockCopy(QTableWidget* table);

// Keeps the window's cut, copy and paste actions in step with the focused
// widget and the current page, and carries them out.
class ClipboardCommands final : public QObject {
    Q_OBJECT
public:
    ClipboardCommands(CMainFrame& frame, QAction* cut, QAction* copy, QAction* paste);

    // Enables each action where it can act, else says why in its status tip.
    void update();
    void cut();
    void copy();
    void paste();

private:
    CMainFrame& frame_;
    QAction* cut_;
    QAction* copy_;
    QAction* paste_;
};

}  // namespace kestrin::ui
