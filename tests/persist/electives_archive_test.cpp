// Students, choices and teaching classes in the project file: kept after
// the regular sections so that a reader of those sections alone still opens
// the file, read back exactly, and refused with a reason when damaged.
#include "editing/open_project.h"
#include "persist/appended_parts.h"
#include "persist/archive_fixture.h"
#include "persist/model_json.h"
#include "persist/project_archive.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::RichSchool;

Electives sampleElectives() {
    Electives e;
    e.gradeName = "初一";
    e.students = {// The first holds a look-up code (its own part after the electives), the second none.
                  {"2024001",
                   "李明",
                   "男",
                   "初一(1)班",
                   {{"物理", ElectiveLevel::kChosen}, {"历史", ElectiveLevel::kPass}},
                   "314159"},
                  {"2024002", "张𠀋", "", "初一(2)班", {{"物理", ElectiveLevel::kChosen}}, {}}};
    e.settings = {
        {"物理", ElectiveLevel::kChosen, 5, 2, 45, {{"赵老师", 2}, {"钱老师", 1}}, {"实验楼101", "初一(1)班"}}};
    e.teachingClasses = {
        {"物理选考1班", "物理", ElectiveLevel::kChosen, "赵老师", "实验楼101", "选考A", {"2024001", "2024002"}, true}};
    e.blocks = {{"选考A", {{1, 3}, {3, 5}}}};
    e.pins = {{"2024002", "物理选考1班"}};
    return e;
}

SchoolModel decoded(std::string_view bytes) {
    SchoolModel m;
    const ProjectLoad r = DecodeProject(m, bytes, true);
    EXPECT_TRUE(r.ok) << r.reason;
    return m;
}

TEST(ElectivesArchive, RoundTripKeepsEveryField) {
    SchoolModel school = RichSchool();
    school.electives = sampleElectives();
    const SchoolModel back = decoded(EncodeProject(school));
    EXPECT_EQ(back.electives, school.electives);
}

TEST(ElectivesArchive, TheRegularSectionsComeFirstAndAreReadAloneAsBefore) {
    SchoolModel plain = RichSchool();
    const std::string plainBytes = EncodeProject(plain);
    SchoolModel school = RichSchool();
    school.electives = sampleElectives();
    const std::string bytes = EncodeProject(school);

    ASSERT_GT(bytes.size(), plainBytes.size());
    EXPECT_EQ(bytes.substr(0, plainBytes.size()), plainBytes) << "nothing in the regular sections may change";
    const SchoolModel cut = decoded(std::string_view(bytes).substr(0, plainBytes.size()));
    EXPECT_TRUE(cut.electives.empty());
    EXPECT_EQ(ModelToJson(cut), ModelToJson(decoded(plainBytes)));
}

TEST(ElectivesArchive, UnknownPartsArePassedOver) {
    TextCodec codec;
    ByteWriter w(codec);
    w.writeText("以后的数据");
    w.writeInt(3);
    w.writeBytes("abc");
    SchoolModel school = RichSchool();
    school.electives = sampleElectives();
    const std::string bytes = EncodeProject(school) + w.bytes();
    EXPECT_EQ(decoded(bytes).electives, school.electives);
}

TEST(ElectivesArchive, DamagedPartsAreRefusedWithAReason) {
    SchoolModel school = RichSchool();
    school.electives = sampleElectives();
    // The electives part alone: a cut between it and the students' codes would be a whole file.
    for (Student& st : school.electives.students) st.accessCode.clear();
    const std::string good = EncodeProject(school);
    const std::size_t regular = EncodeProject(RichSchool()).size();
    // Every cut inside the part, and a part whose length runs past the file.
    for (std::size_t n = regular + 1; n < good.size(); ++n) {
        SchoolModel m;
        const ProjectLoad r = DecodeProject(m, std::string_view(good).substr(0, n), true);
        ASSERT_FALSE(r.ok) << "cut at " << n;
        ASSERT_FALSE(r.reason.empty());
    }
    school.electives.students[0].requests[0].level = static_cast<ElectiveLevel>(7);
    SchoolModel m;
    const ProjectLoad r = DecodeProject(m, EncodeProject(school), true);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason.find("选课层次"), std::string::npos) << r.reason;
}

TEST(ElectivesArchive, DumpShowsTheElectivesOnlyWhenThereAreAny) {
    SchoolModel school = RichSchool();
    EXPECT_FALSE(ModelToJson(school).contains("electives"));
    school.electives = sampleElectives();
    const auto j = ModelToJson(school)["electives"];
    EXPECT_EQ(
        j["students"][0].dump(),
        R"({"id":"2024001","name":"李明","class":"初一(1)班","requests":[{"course":"物理","level":"选考"},{"course":"历史","level":"学考"}]})");
    EXPECT_EQ(
        j["teachingClasses"][0].dump(),
        R"({"name":"物理选考1班","course":"物理","level":"选考","teacher":"赵老师","room":"实验楼101","block":"选考A","students":["2024001","2024002"]})");
    EXPECT_EQ(j["blocks"][0].dump(), R"({"name":"选考A","slots":[[1,3],[3,5]]})");
}

}  // namespace
}  // namespace kestrin
