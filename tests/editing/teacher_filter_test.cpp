// The teacher list's group box and its filter by name initials.
#include "editing/teacher_filter.h"

#include "support/school_builder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using Names = std::vector<std::string>;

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

TEST(TeacherFilter, TypedInitialsListTeachersInModelOrder) {
    const SchoolModel m = Staff();
    EXPECT_EQ(FilterTeachersByInitials(m, ""), (Names{"周婷婷", "欧阳明月", "王芳", "赵敏", "张伟"}));
    EXPECT_EQ(FilterTeachersByInitials(m, "z"), (Names{"周婷婷", "赵敏", "张伟"}));
    EXPECT_EQ(FilterTeachersByInitials(m, "zw"), Names{"张伟"});
    EXPECT_EQ(FilterTeachersByInitials(m, "Z"), Names{});
}

TEST(TeacherFilter, GroupsInReverseOrderOfFirstOccurrenceThenAll) {
    const SchoolModel m = Staff();
    EXPECT_EQ(TeacherGroupNames(m), (Names{"文科组", "语文组", "数学组", "", kAllGroups}));
    EXPECT_EQ(TeachersOfGroup(m, "数学组"), (Names{"欧阳明月", "张伟"}));
    EXPECT_EQ(TeachersOfGroup(m, kAllGroups).size(), 5u);
}

}  // namespace
}  // namespace kestrin
