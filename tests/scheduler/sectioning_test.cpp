// Sectioning: known optima, unmet requests with their reasons, generated
// grades of several mixes, locks and pins, and the independent check.
#include "scheduler/sectioning.h"
#include "reports/electives_check.h"
#include "scheduler/electives_generator.h"
#include "scheduler/school_generator.h"
#include "scheduler/sectioning_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrin {
namespace {

// Every request and setting in these tests uses the chosen level.
constexpr auto kChosen = ElectiveLevel::kChosen;

ElectiveSetting setting(const std::string& course, int hours, int minSize, int maxSize,
                        std::vector<TeacherQuota> teachers, std::vector<std::string> rooms = {}) {
    // Positional fields: course, level, weekly hours, minimum and maximum class size, teachers
    // with their quotas, and rooms.
    return {course, kChosen, hours, minSize, maxSize, std::move(teachers), std::move(rooms)};
}

void addStudents(Electives& e, int count, const std::string& className, const std::vector<std::string>& courses) {
    for (int i = 0; i < count; ++i) {
        // Student IDs run on from the number already present, so S1, S2 and so on stay unique
        // across repeated calls.
        Student s{"S" + std::to_string(e.students.size() + 1), "学生", "", className, {}, {}};
        for (const auto& c : courses) s.requests.push_back({c, kChosen});
        e.students.push_back(std::move(s));
    }
}

// Returns the first teaching class of the course that lists the student, or nullptr if there is
// none.
const TeachingClass* classOf(const Electives& e, const std::string& student, const std::string& course) {
    for (const auto& t : e.teachingClasses)
        if (t.course == course && std::find(t.students.begin(), t.students.end(), student) != t.students.end())
            return &t;
    return nullptr;
}

// Four courses with one teacher each, every three of them chosen together:
// no two courses can share a block, so four blocks are needed, although no
// student takes more than three.
SchoolModel fourBlockGrade() {
    // Twenty students, with each course taken by fifteen of them. Any two courses share a student,
    // so with one teacher per course no two can meet in one block.
    SchoolModel m;
    Electives& e = m.electives;
    for (const char* c : {"物理", "化学", "生物", "地理"})
        e.settings.push_back(setting(c, 3, 1, 40, {{std::string(c) + "老师", 1}}));
    addStudents(e, 5, "高三(1)班", {"物理", "化学", "生物"});
    addStudents(e, 5, "高三(1)班", {"物理", "化学", "地理"});
    addStudents(e, 5, "高三(2)班", {"物理", "生物", "地理"});
    addStudents(e, 5, "高三(2)班", {"化学", "生物", "地理"});
    return m;
}

TEST(Sectioning, FourBlocksAreNecessaryAndSufficient) {
    SchoolModel m = fourBlockGrade();
    const SectioningOutcome o = SectionStudents(m);
    ASSERT_EQ(o.groups.size(), 1u);
    EXPECT_EQ(o.groups[0].blocks, 4);
    EXPECT_EQ(o.teachingClasses.size(), 4u);
    EXPECT_TRUE(o.unmet.empty());
    // Four blocks of 3 weekly hours give 12 block hours.
    EXPECT_EQ(o.blockHours(), 12);
    // A proven lower bound is expected only when the exact layout is available.
    if (ExactLayoutAvailable()) {
        EXPECT_EQ(o.groups[0].bound, 4) << "three blocks are proven too few";
        EXPECT_TRUE(o.proven());
        EXPECT_EQ(BlockCountText(o), "时段数：4（最少为4，已证明），每周12节");
    }
    ApplySectioning(m, o);
    EXPECT_TRUE(CheckElectives(m).ok());
}

// With three physics teachers physics can meet in every block, beside the
// other three courses: three blocks and six teaching classes.
TEST(Sectioning, MorePhysicsTeachersLetThreeBlocksDo) {
    SchoolModel m = fourBlockGrade();
    // Physics now has three teachers, each with a quota of one class.
    m.electives.settings[0].teachers.push_back({"物理二老师", 1});
    m.electives.settings[0].teachers.push_back({"物理三老师", 1});
    const SectioningOutcome o = SectionStudents(m);
    EXPECT_EQ(o.groups[0].blocks, 3);
    // The three physics classes plus one class each of the other three courses make six.
    EXPECT_EQ(o.teachingClasses.size(), 6u);
    // Here the bound is expected to be proven whether or not the exact layout is available.
    EXPECT_TRUE(o.proven());
    ApplySectioning(m, o);
    EXPECT_TRUE(CheckElectives(m).ok()) << CheckElectives(m).problems.front();
}

TEST(Sectioning, UnmeetableRequestsAreListedWithTheirReason) {
    struct Case {
        const char* what;
        ElectiveSetting setting;
        int students;
        std::size_t unmet;
        const char* reason;
    };
    // In "full", one teacher with a quota of one allows a single class of at most 3, so 2 of the 5
    // physics students are left out.
    const Case cases[] = {
        {"no teacher", setting("物理", 3, 1, 40, {}), 3, 3, "没有可以任教“物理选考”的教师"},
        {"too few", setting("物理", 3, 5, 40, {{"甲", 1}}), 2, 2, "选“物理选考”的学生只有2人，不足开班下限5人"},
        {"full", setting("物理", 3, 1, 3, {{"甲", 1}}), 5, 2, "“物理选考”最多能开1个教学班，每班至多3人，已经满了"},
        {"no lessons", setting("物理", 0, 1, 40, {{"甲", 1}}), 2, 2, "“物理选考”的周课时为0"},
    };
    for (const Case& c : cases) {
        SchoolModel m;
        m.electives.settings = {c.setting};
        // History has no setting, so every student's history request is unmet with its own reason
        // in each case.
        addStudents(m.electives, c.students, "高三(1)班", {"物理", "历史"});
        const SectioningOutcome o = SectionStudents(m);
        std::size_t physics = 0;
        for (const auto& u : o.unmet) {
            if (u.request.course == "历史") {
                EXPECT_EQ(u.reason, "没有“历史选考”的开班设置") << c.what;
                continue;
            }
            ++physics;
            EXPECT_EQ(u.reason, c.reason) << c.what;
        }
        EXPECT_EQ(physics, c.unmet) << c.what;
        ApplySectioning(m, o);
        // Met requests pass the check; each unmet one is reported there too.
        EXPECT_EQ(CheckElectives(m).problems.size(), o.unmet.size()) << c.what;
    }
}

TEST(Sectioning, GeneratedGradesOfSeveralMixesAreSectionedCleanly) {
    struct Mix {
        int classes, students;
        std::uint32_t seed;
        bool exact;
    };
    // Each mix sets the class count, the student count, a seed, and whether the exact layout or
    // the greedy one is used.
    for (const Mix& mix : {Mix{6, 300, 1, true}, Mix{8, 420, 7, false}, Mix{12, 600, 3, true}}) {
        SchoolShape shape;
        shape.grades = 1;
        shape.classesPerGrade = mix.classes;
        shape.seed = mix.seed;
        SchoolModel m = GenerateSchool(shape);
        AddElectiveStudents(m, mix.students, mix.seed);
        SectioningOptions options;
        options.exact = mix.exact;
        // Each sectioning run is given a limit of 5 seconds.
        options.seconds = 5;
        const SectioningOutcome o = SectionStudents(m, options);
        const std::string label = std::to_string(mix.students) + (mix.exact ? " exact" : " greedy");
        EXPECT_TRUE(o.unmet.empty()) << label << ": " << o.unmet.front().reason;
        EXPECT_TRUE(o.warnings.empty()) << label << ": " << o.warnings.front();
        EXPECT_GE(o.blockHours(), o.boundHours()) << label;
        // The bound equals three blocks of chosen hours plus three blocks of pass hours of the
        // generated electives.
        EXPECT_EQ(o.boundHours(), 3 * kGeneratedChosenHours + 3 * kGeneratedPassHours) << label;
        ApplySectioning(m, o);
        const ElectivesCheck check = CheckElectives(m);
        EXPECT_TRUE(check.ok()) << label << ": " << check.problems.front();
    }
}

TEST(Sectioning, LockedClassesAndPinnedStudentsStay) {
    SchoolShape shape;
    shape.grades = 1;
    shape.classesPerGrade = 4;
    SchoolModel m = GenerateSchool(shape);
    AddElectiveStudents(m, 160, 5);
    // A first sectioning run is applied, so that teaching classes exist to lock and pin.
    ApplySectioning(m, SectionStudents(m));
    // Two teaching classes of one course and level: the first is locked, and
    // one of its students is pinned to the second.
    auto& classes = m.electives.teachingClasses;
    TeachingClass* lockedClass = nullptr;
    const TeachingClass* other = nullptr;
    // The first pair found of two different classes with the same course and level is used.
    for (auto& a : classes)
        for (const auto& b : classes)
            if (!lockedClass && &a != &b && a.course == b.course && a.level == b.level) {
                lockedClass = &a;
                other = &b;
            }
    ASSERT_NE(other, nullptr);
    lockedClass->locked = true;
    // The locked class is copied, and both classes are looked up again by name after the second
    // run.
    const TeachingClass kept = *lockedClass;
    const std::string pinned = kept.students.front();
    m.electives.pins.push_back({pinned, other->name});
    const std::string target = other->name;

    ApplySectioning(m, SectionStudents(m));
    const TeachingClass* again = m.electives.findTeachingClass(kept.name);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->block, kept.block);
    EXPECT_EQ(again->teacher, kept.teacher);
    const TeachingClass* now = m.electives.findTeachingClass(target);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(std::find(now->students.begin(), now->students.end(), pinned), now->students.end());
    // The pinned student must move to the target class and leave the locked one.
    EXPECT_EQ(std::find(again->students.begin(), again->students.end(), pinned), again->students.end());
    // The student must be in no other class of that course ahead of the target.
    EXPECT_EQ(classOf(m.electives, pinned, kept.course), now);
    const ElectivesCheck check = CheckElectives(m);
    EXPECT_TRUE(check.ok()) << check.problems.front();
}

TEST(ElectivesCheck, FindsEveryKindOfFault) {
    struct Case {
        const char* what;
        void (*spoil)(Electives&);
        const char* expected;
    };
    const Case cases[] = {
        {"two classes", [](Electives& e) { e.teachingClasses[1].students.push_back(e.teachingClasses[0].students[0]); },
         "在2个“物理选考”教学班中"},
        {"missing", [](Electives& e) { e.teachingClasses[0].students.erase(e.teachingClasses[0].students.begin()); },
         "没有进入“物理选考”的教学班"},
        {"too large", [](Electives& e) { e.settings[0].maxSize = 1; }, "不在1～1人之间"},
        {"teacher twice", [](Electives& e) { e.teachingClasses[1].teacher = e.teachingClasses[0].teacher; },
         "中教师甲同时在2个教学班"},
        {"room twice", [](Electives& e) { e.teachingClasses[1].room = e.teachingClasses[0].room; },
         "中教室101同时在2个教学班"},
        {"shared slot", [](Electives& e) { e.blocks[1].slots = e.blocks[0].slots; }, "在星期一第1节同时有2节课"},
    };
    for (const Case& c : cases) {
        SchoolModel m;
        Electives& e = m.electives;
        e.settings = {setting("物理", 1, 1, 5, {{"甲", 1}, {"乙", 1}}), setting("化学", 1, 1, 5, {{"丙", 1}})};
        addStudents(e, 2, "高三(1)班", {"物理", "化学"});
        addStudents(e, 1, "高三(1)班", {"物理"});
        // This base is valid. S1 is in physics 1 and chemistry, S2 in physics 2 and chemistry, and
        // S3 in physics 1 only. Room 101 is used in two different blocks, and each block has its
        // own slot on day 1.
        e.teachingClasses = {{"物理选考1班", "物理", kChosen, "甲", "101", "选考A", {"S1", "S3"}, false},
                             {"物理选考2班", "物理", kChosen, "乙", "102", "选考A", {"S2"}, false},
                             {"化学选考1班", "化学", kChosen, "丙", "101", "选考B", {"S1", "S2"}, false}};
        e.blocks = {{"选考A", {{1, 1}}}, {"选考B", {{1, 2}}}};
        // The unspoiled base must pass the check, so each fault below is the only problem present.
        ASSERT_TRUE(CheckElectives(m).ok()) << CheckElectives(m).problems.front();
        // Each spoil breaks one rule, and the first problem reported must name that rule.
        c.spoil(e);
        const ElectivesCheck check = CheckElectives(m);
        ASSERT_FALSE(check.ok()) << c.what;
        EXPECT_NE(check.problems.front().find(c.expected), std::string::npos)
            << c.what << ": " << check.problems.front();
    }
}

}  // namespace
}  // namespace kestrin
