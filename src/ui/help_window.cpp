/*
 * Wraps a QTextBrowser in a dialog with an "open in browser" button and a close button; the window
 * title follows the title of the page shown.
 */
#include "ui/help_window.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kestrin::ui {

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("helpWindow");
    setWindowTitle(QString::fromUtf8("砚川排课软件帮助"));
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    // Pages of the help folder open here; a link out of it goes to the browser.
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* external = buttons->addButton(QString::fromUtf8("在浏览器中打开"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QString::fromUtf8("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // Hands the page now shown to the desktop's default handler.
    connect(external, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(browser_->source()); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Fires after showPage or a followed link; a page with no title falls back to the default
    // window title.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QString::fromUtf8("砚川排课软件帮助") : title);
    });
    resize(760, 640);
}

void CHelpWindow::showPage(const QUrl& page) { browser_->setSource(page); }

}  // namespace kestrin::ui
