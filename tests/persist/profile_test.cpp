// The settings store: the INI file shared by the desktop program and the
// command line, and whole numbers kept as text.
#include "support/scratch_folder.h"

#include "common/profile.h"
#include "profile/qsettings_profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kestrin {
namespace {

using testing::ScratchFolder;
namespace keys = profile_keys;

TEST(Profile, TheIniFileKeepsSectionsKeysAndChineseTexts) {
    ScratchFolder dir;
    const auto ini = dir / "kestrin.ini";
    {
        // The first profile lives in its own block, so it is destroyed before `again` opens the
        // same path. The reads below therefore come from what reached the file.
        QSettingsProfile profile(ini);
        EXPECT_EQ(profile.text(keys::kSchool, keys::kSchoolName), "") << "nothing stored yet";
        profile.setText(keys::kSchool, keys::kSchoolName, "砚川第一中学");
        profile.setText(keys::kSavePath, keys::kProjectFolder, "/home/老师/排课");
        SetProfileNumber(profile, keys::kTip, keys::kNoTip, 1);
    }
    QSettingsProfile again(ini);
    EXPECT_EQ(again.text(keys::kSchool, keys::kSchoolName), "砚川第一中学");
    EXPECT_EQ(again.text(keys::kSavePath, keys::kProjectFolder), "/home/老师/排课");
    EXPECT_EQ(ProfileNumber(again, keys::kTip, keys::kNoTip, 0), 1);
    EXPECT_EQ(again.text(keys::kSavePath, keys::kSchoolName), "") << "keys belong to their section";

    // Reads the raw file to see that the section headers were really written, not only that values
    // round-trip through the API.
    std::ifstream in(ini);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("[School]"), std::string::npos) << content.str();
    EXPECT_NE(content.str().find("[SavePath]"), std::string::npos) << content.str();
}

TEST(Profile, NumbersReadBackOrFallBack) {
    MemoryProfile profile;
    // Each stored text is paired with the number expected back when the fallback is 7. Plain
    // integers, negatives included, come back. Empty text, trailing letters, letters alone and a
    // value too big for int all give the fallback.
    const std::pair<const char*, int> cases[] = {{"210", 210}, {"-1", -1}, {"", 7},
                                                 {"12abc", 7}, {"abc", 7}, {"99999999999", 7}};
    // The same key is overwritten on each pass, so each case reads only its own text.
    for (const auto& [stored, expected] : cases) {
        profile.setText(keys::kApplicationLook, keys::kLookStyle, stored);
        EXPECT_EQ(ProfileNumber(profile, keys::kApplicationLook, keys::kLookStyle, 7), expected) << stored;
    }
}

}  // namespace
}  // namespace kestrin
