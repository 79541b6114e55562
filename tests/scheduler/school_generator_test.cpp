// Generated schools and the bundled demo school: valid project files whose
// lessons fit the week of every class, teacher and public room, so that a
// scheduling run can place them all.
#include "scheduler/school_generator.h"
#include "editing/open_project.h"
#include "model/cell_text.h"
#include "persist/project_archive.h"
#include "reports/conflict_check.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kestrin {
namespace {

// Counts kept per time band: early, daytime and evening.
struct Bands {
    int early = 0, day = 0, evening = 0;
};

// Free slots of a class or teacher per band: not blocked by the user.
Bands freeSlots(const SchoolInfo& i, const SlotGrid& state) {
    // Only days and periods inside the school's calendar are counted; fixed slots count as free,
    // because only blocked slots are skipped.
    Bands b;
    for (int d = 1; d <= i.daysPerWeek; ++d)
        for (int p = 1; p <= i.periodsPerDay; ++p) {
            if (state.at(d, p) == kSlotBlocked) continue;
            (i.isEarlyPeriod(p) ? b.early : i.isEveningPeriod(p) ? b.evening : b.day) += 1;
        }
    return b;
}

// Lessons of an entry in each band; a half-hour course takes a whole slot of
// its teacher.
Bands lessonsOf(const CourseHours& e) {
    // A weekly figure of exactly 0.5 counts as one daytime lesson; any other figure is truncated
    // to a whole number of lessons.
    return {static_cast<int>(e.earlyHours), e.weeklyHours == 0.5f ? 1 : static_cast<int>(e.weeklyHours),
            static_cast<int>(e.eveningHours)};
}

// Returns an empty string when every band fits. Otherwise the text reads, for example, "王芳 needs
// 0/12/0 of 0/10/0; " for twelve daytime lessons against ten free slots.
std::string overflow(const std::string& who, const Bands& need, const Bands& room) {
    if (need.early <= room.early && need.day <= room.day && need.evening <= room.evening) return {};
    return who + " needs " + std::to_string(need.early) + "/" + std::to_string(need.day) + "/" +
           std::to_string(need.evening) + " of " + std::to_string(room.early) + "/" + std::to_string(room.day) + "/" +
           std::to_string(room.evening) + "; ";
}

// Every class, teacher, excluded pair of teachers and public room whose
// lessons do not fit its free slots. A merged lesson takes its teacher once.
std::string LoadOverflows(const SchoolModel& m) {
    std::string out;
    std::map<std::string, Bands> teacherNeed;
    std::set<std::pair<std::string, std::string>> mergedSeen;
    for (const auto& c : m.classes) {
        Bands need;
        // Half-hour courses are summed separately, because two of them share one class slot.
        float pairHours = 0;
        c.forEachEntry([&](const CourseHours& e) {
            const Bands l = lessonsOf(e);
            need.early += l.early;
            need.evening += l.evening;
            if (e.weeklyHours == 0.5f)
                pairHours += 0.5f;
            else
                need.day += l.day;
            // Columns 2 to 6 of a merged-group row hold class names and column 1 the course. The
            // row number identifies the group, and a later matching row overwrites an earlier one.
            std::string groupKey;
            for (int row = 1; row <= m.mergedGroups.rowCount(); ++row)
                for (int col = 2; col <= 6; ++col)
                    if (m.mergedGroups.at(row, col) == c.name && m.mergedGroups.at(row, 1) == e.course)
                        groupKey = std::to_string(row);
            // The class need has already been counted. Only the teacher's load is skipped on the
            // second and later entries of one merged group with the same teacher.
            if (!groupKey.empty() && !mergedSeen.insert({groupKey, e.teacher}).second) return;
            Bands& t = teacherNeed[e.teacher];
            t.early += l.early;
            t.day += l.day;
            t.evening += l.evening;
        });
        // Adding 0.5 before truncating rounds the half-hours up: 0.5 becomes 1 slot, 1.0 stays 1
        // and 1.5 becomes 2.
        need.day += static_cast<int>(pairHours + 0.5f);
        out += overflow(c.name, need, freeSlots(m.info, c.slotState));
    }
    std::map<std::string, Bands> teacherRoom;
    for (const auto& t : m.teachers) {
        teacherRoom[t.name] = freeSlots(m.info, t.slotState);
        // A teacher with no entries gets zero need from the map and never overflows.
        out += overflow(t.name, teacherNeed[t.name], teacherRoom[t.name]);
    }
    for (const auto& t : m.teachers) {
        // Each excluded pair is checked once, from the teacher whose name sorts first. That
        // teacher's free slots must hold both teachers' lessons together.
        if (t.excludedTeacher.empty() || t.name > t.excludedTeacher) continue;
        const Bands& a = teacherNeed[t.name];
        const Bands& b = teacherNeed[t.excludedTeacher];
        out += overflow(t.name + "+" + t.excludedTeacher, {a.early + b.early, a.day + b.day, a.evening + b.evening},
                        teacherRoom[t.name]);
    }
    // A room must hold the weekly lessons of every listed class and course within its capacity
    // times the daytime slots. A class without that course adds nothing.
    for (const auto& r : m.rooms) {
        int lessons = 0;
        for (const auto& name : r.classes)
            for (const auto& course : r.courses)
                if (const CourseHours* e = FindCourseHours(*m.FindClass(name), course))
                    lessons += static_cast<int>(e->weeklyHours);
        // Early and evening periods are left out of a room's slots.
        const int slots = m.info.daysPerWeek * (m.info.morningPeriods + m.info.afternoonPeriods);
        if (lessons > r.capacity * slots) out += r.name + " is over full; ";
    }
    return out;
}

// What a scheduling run needs of a school: every class has a main course, every
// entry a teacher, no odd/even course without its partner, no clash.
std::string SchedulingPreconditions(const SchoolModel& m) {
    std::string out;
    for (const auto& c : m.classes) {
        if (c.mainCount() == 0) out += c.name + " has no main course; ";
        int odd = 0, even = 0;
        c.forEachEntry([&](const CourseHours& e) {
            // Only entries with positive weekly hours need a teacher on the teacher list.
            if (e.weeklyHours > 0 && !m.FindTeacher(e.teacher)) out += c.name + " " + e.course + " has no teacher; ";
            // Odd-week and even-week courses are recognised by markers in the course name, and
            // their counts must match within a class.
            if (e.course.find("单周") != std::string::npos) ++odd;
            if (e.course.find("双周") != std::string::npos) ++even;
        });
        if (odd != even) out += c.name + " has an unpaired odd/even course; ";
    }
    // Any result other than kNoConflicts fails, not only clashes.
    if (CheckConflicts(m, false, nullptr).result != kNoConflicts) out += "conflicts; ";
    return out;
}

SchoolShape shapeOf(int grades, int classes) {
    SchoolShape s;
    s.grades = grades;
    s.classesPerGrade = classes;
    return s;
}

TEST(SchoolGenerator, BenchmarkSchoolsAreSchedulableAndSurviveTheirFile) {
    // The shapes run from a single class up to 72 classes.
    for (const auto& [grades, classes] : {std::pair{3, 6}, {6, 6}, {6, 12}, {1, 1}, {2, 5}}) {
        SCOPED_TRACE(std::to_string(grades) + "x" + std::to_string(classes));
        const SchoolModel m = GenerateSchool(shapeOf(grades, classes));
        EXPECT_EQ(m.classes.size(), static_cast<std::size_t>(grades * classes));
        EXPECT_EQ(LoadOverflows(m), "");
        EXPECT_EQ(SchedulingPreconditions(m), "");

        // Loading reverses the teacher list; a second round trip restores it.
        SchoolModel once, twice;
        // The first encoding is the reference. Two decode-and-encode rounds must reproduce it byte
        // for byte, because one load reverses the teacher order and a second one restores it.
        const std::string bytes = EncodeProject(m);
        ASSERT_TRUE(DecodeProject(once, bytes, true));
        ASSERT_TRUE(DecodeProject(twice, EncodeProject(once), true));
        EXPECT_TRUE(EncodeProject(twice) == bytes) << "the file holds the whole school";
    }
}

TEST(SchoolGenerator, SchoolsHaveConditionsOfEveryKind) {
    // Three grades of six classes give 18 classes, and the counts below are fixed for this shape.
    const SchoolModel m = GenerateSchool(shapeOf(3, 6));
    int fixed = 0, blockedClassSlots = 0, doubles = 0, early = 0, evening = 0, oddEven = 0, lessons = 0;
    for (const auto& c : m.classes) {
        fixed += c.fixedLessons.countFilled();
        lessons += c.timetable.countFilled();
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) blockedClassSlots += c.slotState.at(d, p) == kSlotBlocked;
        c.forEachEntry([&](const CourseHours& e) {
            doubles += e.consecutive;
            early += e.earlyHours > 0;
            evening += e.eveningHours > 0;
            oddEven += HasOddEvenMarker(e.course);
        });
    }
    int blockedTeacherSlots = 0, excluded = 0;
    for (const auto& t : m.teachers) {
        excluded += !t.excludedTeacher.empty();
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) blockedTeacherSlots += t.slotState.at(d, p) == kSlotBlocked;
    }
    // One fixed lesson per grade gives three in all.
    EXPECT_EQ(fixed, 3) << "one fixed lesson in the first class of each grade";
    // Fixed lessons also appear in the timetable, so a timetable holding nothing else counts
    // exactly as many filled cells.
    EXPECT_EQ(lessons, fixed) << "timetables are empty apart from the fixed lessons";
    EXPECT_GT(blockedClassSlots, 0);
    EXPECT_GT(blockedTeacherSlots, 0);
    EXPECT_EQ(excluded, 2);
    EXPECT_GT(doubles, 0);
    EXPECT_GT(early, 0);
    EXPECT_GT(evening, 0);
    // Each of the 18 classes has two entries with an odd/even marker, one pair per class.
    EXPECT_EQ(oddEven, 2 * 18);
    EXPECT_EQ(m.mergedGroups.rowCount(), 9);
    EXPECT_EQ(m.syncGroups.rowCount(), 9);
    EXPECT_EQ(m.rooms.size(), 2u);
    // A main-course teacher has two classes.
    std::map<std::string, std::set<std::string>> chineseClasses;
    // Teachers of the main course are grouped by the classes they teach; each must have exactly
    // two.
    for (const auto& c : m.classes) chineseClasses[FindCourseHours(c, "语文")->teacher].insert(c.name);
    for (const auto& [teacher, classes] : chineseClasses) EXPECT_EQ(classes.size(), 2u) << teacher;
}

TEST(SchoolGenerator, SameSeedSameSchoolOtherSeedOtherTeachers) {
    SchoolShape s = shapeOf(2, 4);
    const std::string first = EncodeProject(GenerateSchool(s));
    // With the default seed, two generations give identical project bytes.
    EXPECT_EQ(EncodeProject(GenerateSchool(s)), first);
    s.seed = 2;
    // A different seed must change the encoded school.
    EXPECT_NE(EncodeProject(GenerateSchool(s)), first);
}

TEST(SchoolGenerator, CoursesAreFittedToTheWeek) {
    struct Case {
        int days, periods, early, evening;
    };
    // The shapes range from two days of five periods up to seven days of fourteen, with and
    // without early and evening periods.
    for (const Case& k : {Case{5, 9, 1, 1}, Case{5, 5, 0, 0}, Case{2, 5, 0, 0}, Case{6, 11, 1, 1}, Case{7, 14, 2, 2},
                          Case{5, 8, 0, 3}}) {
        SchoolShape s = shapeOf(2, 6);
        s.daysPerWeek = k.days;
        s.periodsPerDay = k.periods;
        s.earlyPeriods = k.early;
        s.eveningPeriods = k.evening;
        SCOPED_TRACE(std::to_string(k.days) + " days, " + std::to_string(k.periods) + " periods");
        // Each shape must be accepted before the school is generated from it.
        ASSERT_EQ(CheckSchoolShape(s), "");
        const SchoolModel m = GenerateSchool(s);
        EXPECT_EQ(m.info.daysPerWeek, k.days);
        EXPECT_EQ(m.info.periodsPerDay, k.periods);
        EXPECT_EQ(m.info.earlyPeriods, k.early);
        EXPECT_EQ(m.info.eveningPeriods, k.evening);
        EXPECT_EQ(LoadOverflows(m), "");
        EXPECT_EQ(SchedulingPreconditions(m), "");
        // Most of the week is taught, with a few free periods.
        const int week = k.days * (k.periods - k.early - k.evening);
        const float hours = TotalWeeklyHours(*m.FindClass("初一(1)班"));
        EXPECT_GE(hours, week * 0.6f);
        EXPECT_LE(hours, week - 2);
    }
}

TEST(SchoolGenerator, ShapesBeyondTheModelAreRefusedWithTheReason) {
    struct Case {
        void (*change)(SchoolShape&);
        const char* words;
    };
    // Each case changes a default shape in one way, and the refusal text must contain the given
    // phrase.
    const Case cases[] = {
        {[](SchoolShape& s) { s.grades = 0; }, "年级数必须在1到256之间"},
        {[](SchoolShape& s) { s.grades = 257; }, "年级数必须在1到256之间"},
        {[](SchoolShape& s) { s.classesPerGrade = 51; }, "每个年级的班级数必须在1到50之间"},
        {[](SchoolShape& s) { s.grades = 21, s.classesPerGrade = 48; }, "最多生成1000个班"},
        {[](SchoolShape& s) { s.daysPerWeek = 8; }, "每周上课天数必须在1到7之间"},
        {[](SchoolShape& s) { s.periodsPerDay = 15; }, "每天上课节数必须在1到14之间"},
        {[](SchoolShape& s) { s.earlyPeriods = -1; }, "早读节数"},
        {[](SchoolShape& s) { s.eveningPeriods = 10; }, "晚自习节数"},
        {[](SchoolShape& s) { s.earlyPeriods = 5, s.eveningPeriods = 4; }, "白天只剩1节"},
        {[](SchoolShape& s) { s.daysPerWeek = 1, s.periodsPerDay = 9; }, "只有7节"},
    };
    for (const Case& c : cases) {
        SchoolShape s;
        c.change(s);
        EXPECT_NE(CheckSchoolShape(s).find(c.words), std::string::npos) << CheckSchoolShape(s);
    }
    // The default shape itself passes the check.
    EXPECT_EQ(CheckSchoolShape(SchoolShape{}), "");
}

TEST(DemoSchool, LessonsFitTheWeekOfEveryClassTeacherAndRoom) {
    SchoolModel m;
    ASSERT_TRUE(LoadProject(m, std::string(KESTRIN_SAMPLES) + "/demo.qvtbx"));
    // The demo school has 18 classes.
    EXPECT_EQ(m.classes.size(), 18u);
    EXPECT_EQ(LoadOverflows(m), "");
    EXPECT_EQ(SchedulingPreconditions(m), "");
    int lessons = 0, fixed = 0;
    for (const auto& c : m.classes) {
        lessons += c.timetable.countFilled();
        fixed += c.fixedLessons.countFilled();
    }
    // Each of the 18 classes has exactly one fixed lesson.
    EXPECT_EQ(fixed, 18) << "the class meetings";
    EXPECT_EQ(lessons, fixed) << "the timetables wait for the scheduler";
}

}  // namespace
}  // namespace kestrin
