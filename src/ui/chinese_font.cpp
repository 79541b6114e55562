/*
 * Picks the first installed face from a fixed list, matched by case-insensitive family name. It
 * applies the face over a copy of the current application font, so size and style stay.
 */
#include "ui/chinese_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace kestrin::ui {

QString UseChineseFont() {
    static const char* const kFaces[] = {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei",
                                         "WenQuanYi Zen Hei", "Noto Sans SC"};
    const QStringList installed = QFontDatabase::families();
    for (const char* face : kFaces) {
        const QString family = QString::fromUtf8(face);
        if (!installed.contains(family, Qt::CaseInsensitive)) continue;
        QFont font = QApplication::font();
        font.setFamily(family);
        QApplication::setFont(font);
        return family;
    }
    return {};
}

}  // namespace kestrin::ui
