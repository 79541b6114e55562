/*
 * Keeps profile settings in an INI file through a QSettings object that the profile owns, either
 * at a given path or in the user's settings folder. Each read and write joins section and key into
 * one "section/key" path, which QSettings stores as that key under the INI section. Every write is
 * synced before it returns.
 */
#include "profile/qsettings_profile.h"

#include <QSettings>
#include <QString>

namespace kestrin {

namespace {
// Passes the view's explicit size, so the text need not end in a null character.
QString qt(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString keyOf(std::string_view section, std::string_view key) { return qt(section) + u'/' + qt(key); }
}  // namespace

QSettingsProfile::QSettingsProfile(const std::filesystem::path& iniFile)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(iniFile.string()), QSettings::IniFormat)) {}

QSettingsProfile::QSettingsProfile()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kestrin"),
                                            QStringLiteral("kestrin"))) {}

QSettingsProfile::~QSettingsProfile() = default;

std::string QSettingsProfile::text(std::string_view section, std::string_view key) const {
    // A key that was never set gives an invalid QVariant, which reads back as an empty string.
    return settings_->value(keyOf(section, key)).toString().toStdString();
}

void QSettingsProfile::setText(std::string_view section, std::string_view key, std::string_view value) {
    settings_->setValue(keyOf(section, key), qt(value));
    // Flushes at once rather than waiting for QSettings to write on its own schedule.
    settings_->sync();
}

std::filesystem::path QSettingsProfile::file() const { return settings_->fileName().toStdString(); }

}  // namespace kestrin
