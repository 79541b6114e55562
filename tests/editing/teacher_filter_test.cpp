// The teacher list's group box and its filter by name initials.
#include "editing/teacher_filter.h"

#include "support/school_builder.h"

#include <gtest/gtest.h>

#include <map>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using Names = std::vector<std::string>;

// Initials of the fixture's names, as the shared operation gives them.
std::string FixtureInitials(std::string_view name) {
    static const std::map<std::string, std::string, std::less<>> initials = {
        {"张伟", "ZW"}, {"赵敏", "ZM"}, {"王芳", "WF"}, {"欧阳明月", "OYMY"}, {"周婷婷", "ZTT"}};
    const auto it = initials.find(name);
    return it == initials.end() ? std::string() : it->second;
}

// Teachers are listed newest first: 周婷婷, 欧阳明月, 王芳, 赵敏, 张伟.
SchoolModel Staff() {
    return SchoolBuilder()
        .teacher("张伟", "数学组")
        .teacher("赵敏", "文科组")
        .teacher("王芳", "语文组")
        .teacher("欧阳明月", "数学组")
        .teacher("周婷婷", "")
        .build();
}

TEST(TeacherFilter, InitialsSelectTheListedTeachers) {
    const SchoolModel m = Staff();
    const struct {
        const char* typed;
        Names listed;
    } cases[] = {
        {"", {"周婷婷", "欧阳明月", "王芳", "赵敏", "张伟"}},
        {"z", {"周婷婷", "赵敏", "张伟"}},
        {"Z", {}},                 // typed text is compared as it is
        {"zw", {"张伟"}},
        {"zm", {"赵敏"}},
        {"zmx", {}},               // three letters need a three-character name
        {"ztt", {"周婷婷"}},
        {"oymy", {"欧阳明月"}},
        {"oymx", {"欧阳明月"}},    // letters after the third are not compared
        {"w", {"王芳"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FilterTeachersByInitials(m, c.typed, FixtureInitials), c.listed) << c.typed;
}

TEST(TeacherFilter, BlanksInANameAreIgnored) {
    SchoolModel m = SchoolBuilder().teacher("张 伟").build();
    EXPECT_EQ(WithoutBlanks("张 伟\u3000"), "张伟");
    EXPECT_EQ(FilterTeachersByInitials(m, "zw", FixtureInitials), Names{"张 伟"});
}

TEST(TeacherFilter, GroupsInReverseOrderOfFirstOccurrenceThenAll) {
    const SchoolModel m = Staff();
    EXPECT_EQ(TeacherGroupNames(m), (Names{"文科组", "语文组", "数学组", "", kAllGroups}));
    EXPECT_EQ(TeachersOfGroup(m, "数学组"), (Names{"欧阳明月", "张伟"}));
    EXPECT_EQ(TeachersOfGroup(m, kAllGroups).size(), 5u);
}

}  // namespace
}  // namespace kestrin
