// The settings store of the desktop program and the command line: an INI
// file kept with QSettings, one "[section]" per profile section. Every
// change is written to the file at once, so that both programs see it.
#pragma once

#include "common/profile.h"

#include <filesystem>
#include <memory>

class QSettings;

namespace kestrin {

class QSettingsProfile final : public Profile {
public:
    // The settings in this INI file.
    explicit QSettingsProfile(const std::filesystem::path& iniFile);
    // The user's own settings (the INI file in the user's settings folder).
    QSettingsProfile();
    ~QSettingsProfile() override;
    QSettingsProfile(const QSettingsProfile&) = delete;
    QSettingsProfile& operator=(const QSettingsProfile&) = delete;

    std::string text(std::string_view section, std::string_view key) const override;
    void setText(std::string_view section, std::string_view key, std::string_view value) override;
    // Where the settings are kept.
    std::filesystem::path file() const;

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace kestrin
