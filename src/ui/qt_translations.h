// Qt's own texts (file dialogs, standard buttons, context menus) in Chinese,
// from the translations the system's Qt ships, whatever the system's locale.
#pragma once

#include <QString>

namespace kestrin::ui {

// Installs Qt's Chinese translation: the system locale's variant when the
// system speaks Chinese (zh_CN, zh_TW), else simplified Chinese, so that
// Qt's dialogs speak the language of the program. The same locale becomes
// the default one, so that dates, numbers and file types in Qt's dialogs are
// Chinese too, and the few texts of the file dialogs the shipped catalogue
// lacks ("Folder", "Drive", …) are translated by the program itself. Gives
// the name of the catalogue loaded, or an empty text when none is installed.
QString UseQtTranslations();

}  // namespace kestrin::ui
