// The help pages shown in a window of the program, so that help works
// without a web browser; "在浏览器中打开" still hands the page to one.
#pragma once

#include <QDialog>
#include <QUrl>

class QTextBrowser;

namespace kestrin::ui {

class CHelpWindow final : public QDialog {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);
    // Shows a page (a file of the help folder); links between pages stay in the window.
    void showPage(const QUrl& page);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

}  // namespace kestrin::ui
