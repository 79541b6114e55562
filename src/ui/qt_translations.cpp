#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kestrin::ui {

QString UseQtTranslations() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Every text of the program is Chinese: a system in another language
    // still gets Qt's dialogs in simplified Chinese.
    const QLocale system = QLocale::system();
    const QLocale chinese = system.language() == QLocale::Chinese ? system : QLocale(QLocale::Chinese, QLocale::China);
    if (translator->load(chinese, "qtbase", "_", folder) && QCoreApplication::installTranslator(translator))
        return translator->filePath();
    delete translator;
    return {};
}

}  // namespace kestrin::ui
