/*
 * Builds the page as a bold title four points larger than the default font, a word-wrapped grey
 * note beneath it, and a stretch that keeps both at the top; it leaves Page::refresh as it is.
 */
#include "ui/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kestrin::ui {

PlaceholderPage::PlaceholderPage(const QString& name, const QString& note, QWidget* parent) : Page(parent) {
    auto* title = new QLabel(name, this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);
    auto* text = new QLabel(note, this);
    text->setWordWrap(true);
    text->setStyleSheet("color: #666;");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch(1);
}

}  // namespace kestrin::ui
