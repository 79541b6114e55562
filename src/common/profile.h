// The per-user settings store: text values by section and key. The desktop
// program and the command line back it with an INI file; tests use the
// in-memory one below. Sections and keys are those of the stored settings.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace kestrin {

class Profile {
public:
    virtual ~Profile() = default;
    // The stored text, or "" when there is none.
    virtual std::string text(std::string_view section, std::string_view key) const = 0;
    virtual void setText(std::string_view section, std::string_view key, std::string_view value) = 0;
};

// Whole numbers are kept as decimal text; anything else reads as `fallback`.
int ProfileNumber(const Profile& profile, std::string_view section, std::string_view key, int fallback);
void SetProfileNumber(Profile& profile, std::string_view section, std::string_view key, int value);

// The sections and keys of the stored settings.
namespace profile_keys {
inline constexpr const char* kSchool = "School";
inline constexpr const char* kSchoolName = "SchoolName";
inline constexpr const char* kSchoolYear = "Year";
inline constexpr const char* kTerm = "Term";
inline constexpr const char* kTip = "tip";
inline constexpr const char* kNoTip = "notip";
inline constexpr const char* kSummaryTemplateSection = "ALLTAB_MODE_PATH";
inline constexpr const char* kSummaryTemplateFile = "ALLTAB_MODE_FILE";
inline constexpr const char* kTemplateSection = "MODE_PATH";
inline constexpr const char* kTemplateFile = "MODE_FILE";
inline constexpr const char* kSavePath = "SavePath";
inline constexpr const char* kProjectFolder = "TxtPath";
inline constexpr const char* kTimetableFolder = "TabPath";
inline constexpr const char* kDataWorkbook = "XlsPath";
inline constexpr const char* kApplicationLook = "ApplicationLook";
inline constexpr const char* kLookStyle = "Style";
inline constexpr int kDefaultLook = 210;
}  // namespace profile_keys

// A profile that lives only as long as the object.
class MemoryProfile final : public Profile {
public:
    std::string text(std::string_view section, std::string_view key) const override {
        const auto it = values_.find({std::string(section), std::string(key)});
        return it == values_.end() ? std::string() : it->second;
    }
    void setText(std::string_view section, std::string_view key, std::string_view value) override {
        values_[{std::string(section), std::string(key)}] = std::string(value);
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace kestrin
