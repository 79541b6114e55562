// Teachers' look-up codes in the project file: a part after the regular
// sections, read back on the teachers it names; the codes an earlier
// version kept beside the project (FILE.codes) are taken over once.
#include "editing/open_project.h"
#include "persist/archive_fixture.h"
#include "persist/atomic_file.h"
#include "persist/project_archive.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::RichSchool;
using testing::ScratchFolder;

SchoolModel codedSchool() {
    SchoolModel m = RichSchool();
    m.FindTeacher("王芳")->accessCode = "402117";
    m.FindTeacher("吴𠀀")->accessCode = "000001";
    return m;
}

std::string codeOf(const SchoolModel& m, const char* teacher) { return m.FindTeacher(teacher)->accessCode; }

TEST(AccessCodesArchive, SavedCodesComeBackAndTheRegularSectionsStayAsBefore) {
    ScratchFolder folder;
    const auto file = folder / "学校.qvtbx";
    ASSERT_TRUE(SaveProject(codedSchool(), file));
    SchoolModel back;
    ASSERT_TRUE(OpenProjectFile(back, file));
    EXPECT_EQ(codeOf(back, "王芳"), "402117");
    EXPECT_EQ(codeOf(back, "吴𠀀"), "000001");
    EXPECT_EQ(codeOf(back, "李强"), "");

    const std::string plain = EncodeProject(RichSchool());
    const std::string coded = EncodeProject(codedSchool());
    ASSERT_GT(coded.size(), plain.size());
    EXPECT_EQ(coded.substr(0, plain.size()), plain) << "an older reader stops before the codes";
}

TEST(AccessCodesArchive, DamagedCodesAreRefused) {
    const std::string good = EncodeProject(codedSchool());
    const std::size_t regular = EncodeProject(RichSchool()).size();
    for (std::size_t n = regular + 1; n < good.size(); ++n) {
        SchoolModel m;
        const ProjectLoad r = DecodeProject(m, std::string_view(good).substr(0, n), true);
        ASSERT_FALSE(r.ok) << "cut at " << n;
    }
}

TEST(AccessCodesArchive, CodesBesideAnOldProjectAreTakenOverOnce) {
    ScratchFolder folder;
    const auto file = folder / "学校.qvtbx";
    ASSERT_TRUE(SaveProject(RichSchool(), file));
    ASSERT_TRUE(WriteFileAtomically(file.string() + ".codes", "王芳\t123456\n李强\t12x456\n无此人\t654321\n"));
    SchoolModel old;
    ASSERT_TRUE(OpenProjectFile(old, file));
    EXPECT_EQ(codeOf(old, "王芳"), "123456");
    EXPECT_EQ(codeOf(old, "李强"), "") << "not six digits";

    // Once the project holds codes, the file beside it is no longer read.
    SchoolModel saved = codedSchool();
    ASSERT_TRUE(SaveProject(saved, file));
    SchoolModel reopened;
    ASSERT_TRUE(OpenProjectFile(reopened, file));
    EXPECT_EQ(codeOf(reopened, "王芳"), "402117");
}

}  // namespace
}  // namespace kestrin
