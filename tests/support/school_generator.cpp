/*
 * Builds a reproducible test school from a SchoolShape. A seeded generator picks the teacher
 * names, so the same seed gives the same names. Generator::run sets the calendar, then adds each
 * grade with its classes, course catalogue and entries, and one teacher for each run of classes.
 * It then adds the conditions: blocked slots, a teacher exclusion, merged and sync groups, rooms
 * and fixed lessons. Default rules and teacher limits follow, and the timetables can optionally be
 * filled. FillTimetablesGreedily is also public: it puts day-time, early and evening lessons into
 * the first free slots of each day and sends the day-time hours it could not place to the pending
 * area.
 */
#include "support/school_generator.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "scheduler/default_rules.h"

#include <array>
#include <string>
#include <vector>

namespace kestrin::testing {

namespace {

// One course of the catalogue: weekly hours, the main-course flag, how many classes in a row share
// one teacher, and the teacher group.
struct CourseSpec {
    const char* name;
    float hours;
    int isMain;
    int classesPerTeacher;
    const char* group;
};

// A junior middle school week of 35 day-time lessons.
constexpr std::array<CourseSpec, 13> kCourses = {{
    {"语文", 5, 1, 2, "语文组"},
    {"数学", 5, 1, 2, "数学组"},
    {"英语", 5, 1, 2, "英语组"},
    {"物理", 3, 1, 3, "理化组"},
    {"化学", 2, 1, 3, "理化组"},
    {"生物", 2, 0, 4, "生地组"},
    {"政治", 2, 0, 4, "文综组"},
    {"历史", 2, 0, 4, "文综组"},
    {"地理", 2, 0, 4, "生地组"},
    {"体育", 2, 0, 5, "体艺组"},
    {"信息技术", 1, 0, 6, "信息组"},
    {"音乐(单周)", 0.5, 0, 6, "体艺组"},
    {"美术(双周)", 0.5, 0, 6, "体艺组"},
}};

constexpr std::array<const char*, 24> kSurnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵",
                                                   "吴", "周", "徐", "孙", "马", "朱", "胡", "郭",
                                                   "何", "高", "林", "罗", "郑", "梁", "谢", "宋"};
constexpr std::array<const char*, 30> kGiven = {"芳", "伟", "娜", "敏", "静", "丽", "强", "磊", "洋", "艳",
                                                "勇", "军", "杰", "娟", "涛", "明", "超", "秀英", "霞", "平",
                                                "刚", "桂英", "晨", "鑫", "婷", "建华", "玉兰", "海燕", "志强", "晓东"};
constexpr std::array<const char*, 6> kGradeNames = {"初一", "初二", "初三", "高一", "高二", "高三"};

// The C library's generator, so that a seed gives the same school everywhere.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    int next(int bound) {
        // A linear congruential step on a 32-bit state that wraps around. The result is bits 16 to
        // 30 taken modulo bound. For example, seed 0 gives a state of 2531011, which yields 38,
        // and 38 % 24 = 14.
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF) % bound;
    }

private:
    std::uint32_t state_;
};

std::string gradeName(int i) {
    // Grades beyond the six named ones are called "年级" with a 1-based number; index 6 gives "年级7".
    if (i < static_cast<int>(kGradeNames.size())) return kGradeNames[i];
    return "年级" + std::to_string(i + 1);
}

class Generator {
public:
    Generator(const SchoolShape& shape) : shape_(shape), rng_(shape.seed) {}

    SchoolModel run() {
        // With early and evening periods the day has 1 + 4 + 3 + 1 = 9 periods, and without them
        // it has 7.
        if (shape_.earlyAndEvening)
            m_.SetCalendar(5, 1, 4, 3, 1);
        else
            m_.SetCalendar(5, 0, 4, 3, 0);
        m_.info.schoolName = "砚川实验中学";
        for (int g = 0; g < shape_.grades; ++g) addGrade(gradeName(g));
        addConditions();
        GenerateAllClassDefaults(m_);
        ResetTeacherLimits(m_);
        if (shape_.fillTimetables) FillTimetablesGreedily(m_);
        // run() moves the model out, so each Generator is used once, as GenerateSchool does.
        return std::move(m_);
    }

private:
    std::string newTeacherName(const char* group) {
        for (;;) {
            std::string name = std::string(kSurnames[rng_.next(kSurnames.size())]) + kGiven[rng_.next(kGiven.size())];
            // A name that is already taken gets the next value of a counter shared by all
            // teachers. If it is still taken, the loop draws a new name.
            if (m_.FindTeacher(name)) name += std::to_string(++suffix_);
            if (!m_.FindTeacher(name)) {
                // Generated teachers get an empty access code, unlike the builder's teachers, who
                // get the default code.
                m_.AddTeacher("001", name, "", group, 0);
                return name;
            }
        }
    }

    void addGrade(const std::string& name) {
        m_.AddGrade(name, shape_.classesPerGrade);
        Grade& g = *m_.FindGrade(name);
        // The grade's day table must be set before its classes are created, as in
        // SchoolBuilder::grade.
        for (int d = 1; d <= kMaxDays; ++d) g.dayPeriods[d] = d <= m_.info.daysPerWeek ? m_.info.periodsPerDay : 0;
        m_.CreateClassesOfGrade(g);
        for (const CourseSpec& spec : kCourses) AddCatalogueCourse(g, spec.name, spec.hours, spec.isMain, 0);

        std::vector<SchoolClass*> classes;
        for (auto& c : m_.classes)
            if (c.gradeName == name) classes.push_back(&c);
        for (const CourseSpec& spec : kCourses) {
            std::string teacher;
            for (std::size_t i = 0; i < classes.size(); ++i) {
                // The odd-week course shares the teacher of its even-week partner's class set.
                if (i % spec.classesPerTeacher == 0) teacher = newTeacherName(spec.group);
                CourseHours e;
                e.course = spec.name;
                e.weeklyHours = spec.hours;
                e.isMain = spec.isMain;
                e.teacher = teacher;
                // Early and evening hours are set only when the calendar has those periods.
                if (shape_.earlyAndEvening && (e.course == "语文" || e.course == "英语")) e.earlyHours = 2.5f;
                if (shape_.earlyAndEvening && (e.course == "数学" || e.course == "物理")) e.eveningHours = 2;
                if (e.course == "语文") e.consecutive = 1;
                AddClassEntry(*classes[i], std::move(e));
            }
        }
    }

    void addConditions() {
        // Every class keeps Friday's last day-time period for its class meeting.
        const int lastDayTime = m_.info.lastRegularPeriod();
        // Every class has day 5, the last day-time period, blocked.
        for (auto& c : m_.classes) c.slotState.at(5, lastDayTime) = kSlotBlocked;

        // Two teachers who share a child at home never teach at the same time.
        std::vector<Teacher*> teachers;
        for (auto& t : m_.teachers) teachers.push_back(&t);
        // The first two teachers in the model exclude each other, and the exclusion is set on both
        // of them.
        if (teachers.size() >= 2) {
            teachers[0]->excludedTeacher = teachers[1]->name;
            teachers[1]->excludedTeacher = teachers[0]->name;
        }
        // Some teachers have a morning off.
        for (std::size_t i = 0; i < teachers.size(); i += 7) teachers[i]->slotState.at(3, m_.info.firstRegularPeriod()) = kSlotBlocked;

        int merged = 0, sync = 0;
        std::vector<SchoolClass*> classes;
        for (auto& c : m_.classes) classes.push_back(&c);
        // Classes are paired in model order as (0,1), (2,3) and so on. A pair that spans two
        // grades is skipped: with 3 classes per grade, pair (2,3) is skipped and (4,5) is kept.
        for (std::size_t i = 0; i + 1 < classes.size(); i += 2) {
            SchoolClass& a = *classes[i];
            SchoolClass& b = *classes[i + 1];
            if (a.gradeName != b.gradeName) continue;
            // Physical education of neighbouring classes is held together.
            CourseHours* pe = FindCourseHours(a, "体育");
            // Merged rows are numbered from 1 and stop at the table's row limit. Class b's PE
            // entry is given class a's teacher, so one teacher takes the merged lesson.
            if (pe && merged < MergedGroupTable::kMaxRowsInUse) {
                ++merged;
                m_.mergedGroups.at(merged, 0) = pe->teacher;
                m_.mergedGroups.at(merged, 1) = "体育";
                m_.mergedGroups.at(merged, 2) = a.name;
                m_.mergedGroups.at(merged, 3) = b.name;
                if (CourseHours* peB = FindCourseHours(b, "体育")) peB->teacher = pe->teacher;
            }
            // Information technology runs at the same time in both rooms.
            if (sync < SyncGroupTable::kMaxRowsInUse) {
                ++sync;
                m_.syncGroups.at(sync, 1) = a.name;
                m_.syncGroups.at(sync, 2) = "信息技术";
                m_.syncGroups.at(sync, 3) = b.name;
                m_.syncGroups.at(sync, 4) = "信息技术";
            }
        }
        // The row counts are set after filling, so they match the highest row that was written.
        m_.mergedGroups.setRowCount(merged);
        m_.syncGroups.setRowCount(sync);

        if (PublicRoom* lab = m_.AddRoom("微机室", 2)) lab->courses.push_back("信息技术");
        if (PublicRoom* gym = m_.AddRoom("风雨操场", 4)) gym->courses.push_back("体育");

        // Monday's first day-time lesson of every first class is a fixed Chinese lesson.
        for (auto& c : m_.classes) {
            if (c.name.find("(1)班") == std::string::npos) continue;
            CourseHours* e = FindCourseHours(c, "语文");
            Teacher* t = e ? m_.FindTeacher(e->teacher) : nullptr;
            const int p = m_.info.firstRegularPeriod();
            // The lesson is fixed only when the Chinese teacher's first slot on day 1 is still
            // free, so a teacher is never given two lessons in that slot.
            if (!t || !t->timetable.at(1, p).empty()) continue;
            const std::string text = e->teacher + ":语文";
            c.timetable.put(1, p, text);
            c.fixedLessons.put(1, p, text);
            c.slotState.at(1, p) = kSlotFixed;
            t->timetable.put(1, p, c.name + ":语文");
            t->slotState.at(1, p) = kSlotFixed;
            e->placed += 1;
        }
    }

    const SchoolShape& shape_;
    Lcg rng_;
    SchoolModel m_;
    int suffix_ = 0;
};

}  // namespace

SchoolModel GenerateSchool(const SchoolShape& shape) { return Generator(shape).run(); }

// Classes and their entries are visited in order, and each lesson takes the first slot that both
// the class and the teacher have free. Earlier entries therefore get the better slots.
void FillTimetablesGreedily(SchoolModel& m) {
    const SchoolInfo& info = m.info;
    for (auto& c : m.classes) {
        c.forEachEntry([&](CourseHours& e) {
            Teacher* t = m.FindTeacher(e.teacher);
            // Each day takes at most one lesson of the entry, so a 5-hour course in a 5-day week
            // gets at most one lesson a day. The counter passed in is the entry's own placed,
            // earlyPlaced or eveningPlaced.
            auto tryPlace = [&](int first, int last, auto&& counter, float total) {
                for (int d = 1; d <= info.daysPerWeek && counter < total; ++d)
                    for (int p = first; p <= last && counter < total; ++p) {
                        // A cell that already has text, or a slot state below 1, is skipped for
                        // the class and likewise for the teacher; if the entry has no teacher
                        // found in the model, only the class is checked.
                        if (!c.timetable.at(d, p).empty() || c.slotState.at(d, p) < 1) continue;
                        if (t && (!t->timetable.at(d, p).empty() || t->slotState.at(d, p) < 1)) continue;
                        c.timetable.put(d, p, e.teacher + ":" + e.course);
                        if (t) t->timetable.put(d, p, c.name + ":" + e.course);
                        counter += 1;
                        break;  // at most one lesson of a course a day
                    }
            };
            if (IsOddEvenCourse(e.course)) return;  // pairs are left to the scheduler
            tryPlace(info.firstRegularPeriod(), info.lastRegularPeriod(), e.placed, e.weeklyHours);
            // The early range is periods 1 to earlyPeriods; when that count is 0 the range is
            // empty and nothing is placed.
            tryPlace(1, info.earlyPeriods, e.earlyPlaced, e.earlyHours);
            tryPlace(info.lastRegularPeriod() + 1, info.periodsPerDay, e.eveningPlaced, e.eveningHours);
            // Only the day-time hours that were not placed go to pending, rounded down. For
            // example, 5 hours with 3 placed gives 2 pending; missing early and evening hours are
            // not added.
            for (int left = static_cast<int>(e.weeklyHours - e.placed); left > 0; --left)
                AddPending(c, e.teacher + ":" + e.course);
        });
    }
}

}  // namespace kestrin::testing
