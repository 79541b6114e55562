#include "reports/name_initials.h"
#include "persist/text_codec.h"
#include "reports/statistics.h"

#include "support/school_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kestrin {
namespace {

TEST(NameInitials, CoversCommonAndRareCharacters) {
    const struct {
        const char* name;
        const char* initials;
    } cases[] = {
        {"张三", "ZS"},
        {"王 芳", "WF"},  // blanks add nothing
        {"欧阳娜娜", "OYNN"},
        {"单雄", "SX"},  // 单 read as a surname
        {"曾小贤", "ZXX"},
        {"简单", "JD"},  // … but not inside a name
        {"䶮", "Y"},     // extension A (U+4DAE)
        {"𠀁", "Q"},     // extension B (U+20001)
        {"李Lucy", "LLUCY"},
        {"陈2", "C"},  // digits have no initial
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NameInitials(c.name), c.initials) << c.name;
}

TEST(NameInitials, EveryCharacterOfTheNationalStandardSetHasAnInitial) {
    // The 6,763 characters of GB 2312 (rows 0xB0..0xF7) are those of almost
    // every name; each must have an initial.
    TextCodec codec;
    int missing = 0;
    std::string first;
    for (int lead = 0xB0; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail > 0xF9) continue;  // the end of level one
            const std::string gbk{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string name = codec.fromGbk(gbk);
            if (NameInitials(name).size() != 1) {
                ++missing;
                if (first.empty()) first = name;
            }
        }
    EXPECT_EQ(missing, 0) << "first without an initial: " << first;
}

TEST(NameInitials, FilterKeepsFirstLetterMatchesOrTheFirstFullMatch) {
    const std::vector<std::string> names{"张三", "赵四", "李四", "张三丰", "周 思", "Zoe"};
    const struct {
        const char* typed;
        std::vector<std::size_t> kept;
    } cases[] = {
        {"", {0, 1, 2, 3, 4, 5}},
        {"z", {0, 1, 3, 4, 5}},
        {"Z", {}},    // upper case matches nothing
        {"zs", {0}},  // only the first two-character match
        {"zsf", {3}},
        {"ls", {2}},
        {"zsfx", {}},  // four letters need four characters
        {"q", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FilterByNameInitials(names, c.typed), c.kept) << c.typed;
}

TEST(NameInitials, TeacherListsFilterByTypedInitials) {
    const SchoolModel m =
        testing::SchoolBuilder().calendar(5, 0, 4, 3, 0).teacher("张三").teacher("赵四").teacher("李四").build();
    StatisticsFilter f;
    f.initials = "z";
    std::vector<std::string> names;
    for (const TeacherLoad& r : TeacherLoads(m, f)) names.push_back(r.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"张三", "赵四"}));
    f.initials = "ls";
    ASSERT_EQ(TeacherDistribution(m, f).size(), 1u);
    EXPECT_EQ(TeacherDistribution(m, f)[0].name, "李四");
}

}  // namespace
}  // namespace kestrin
