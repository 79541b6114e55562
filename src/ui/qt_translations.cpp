/*
 * Makes Qt's own texts Chinese. It sets the default locale, installs the MissingQtTexts table, and
 * then tries to load and install the qtbase catalogue from Qt's translations folder. Qt asks the
 * most recently installed translator first and takes the first non-empty answer. So the shipped
 * catalogue is asked first, and the table fills only the texts the catalogue leaves empty.
 */
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <cstring>

namespace kestrin::ui {

namespace {

struct QtText {
    const char* context;
    const char* source;
    const char* chinese;
};

// The file dialog's type column and places that the system's catalogue
// leaves in English.
constexpr std::array<QtText, 6> kMissingTexts = {{
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
    {"QAbstractFileIconProvider", "File", "文件"},
    {"QAbstractFileIconProvider", "Alias", "替身"},
    {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
    {"QAbstractFileIconProvider", "Unknown", "未知"},
}};

class MissingQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A plain QTranslator with no loaded file reports itself empty; this one has its table
    // instead.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        // An empty result means "no translation", and Qt then falls back to the source text.
        if (!context || !source) return {};
        for (const QtText& t : kMissingTexts)
            if (std::strcmp(context, t.context) == 0 && std::strcmp(source, t.source) == 0)
                return QString::fromUtf8(t.chinese);
        return {};
    }
};

}  // namespace

QString UseQtTranslations() {
    const QLocale system = QLocale::system();
    // A Chinese system keeps its own variant (for example zh_TW); any other system gets zh_CN.
    const QLocale chinese = system.language() == QLocale::Chinese ? system : QLocale(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // Parented to the application object, so it lives as long as the application.
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(QCoreApplication::instance());
    // When loading or installing fails, the translator is deleted and an empty text returned; the
    // table installed above stays in use.
    if (translator->load(chinese, "qtbase", "_", folder) && QCoreApplication::installTranslator(translator))
        return translator->filePath();
    delete translator;
    return {};
}

}  // namespace kestrin::ui
