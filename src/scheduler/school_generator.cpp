#include "scheduler/school_generator.h"
#include "model/limits.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/default_rules.h"
#include "scheduler/person_names.h"
#include "scheduler/school_planting.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace kestrin {

namespace {

constexpr int kMaxCourseHours = static_cast<int>(kMaxWeeklyHours);
// Beyond this the model's name lookups make loading and generating slow.
constexpr int kMaxClasses = 1000;
// A week needs room for the five main courses, some minor ones and a free slot.
constexpr int kMinDayTimePeriods = 2;
constexpr int kMinWeekLessons = 10;

enum class Band { None, Early, Evening };

struct CourseSpec {
    std::string name;
    float hours;
    int isMain;
    int classesPerTeacher;
    const char* group;
    bool interleaved = false;  // neighbouring classes have different teachers
    int consecutive = 0;       // double periods a week
    Band band = Band::None;    // early reading or evening self-study course
};

// A junior middle school week of 32 day-time lessons in 40 periods, fitted to
// other weeks by fitCourses. The odd/even-week pair stays last.
std::vector<CourseSpec> baseCourses() {
    return {
        {"语文", 5, 1, 2, "语文组", false, 1, Band::Early},
        {"数学", 5, 1, 2, "数学组", false, 0, Band::Evening},
        {"英语", 5, 1, 2, "英语组", false, 0, Band::Early},
        {"物理", 3, 1, 3, "理化组", false, 0, Band::Evening},
        {"化学", 2, 1, 3, "理化组"},
        {"生物", 2, 0, 4, "生地组"},
        {"政治", 2, 0, 4, "文综组"},
        {"历史", 2, 0, 4, "文综组"},
        {"地理", 2, 0, 4, "生地组"},
        {"体育", 2, 0, 4, "体艺组"},
        {"信息技术", 1, 0, 3, "信息组", true},
        {"音乐(单周)", 0.5f, 0, 6, "体艺组"},
        {"美术(双周)", 0.5f, 0, 6, "体艺组"},
    };
}

float totalHours(const std::vector<CourseSpec>& courses) {
    float sum = 0;
    for (const CourseSpec& c : courses) sum += c.hours;
    return sum;
}

// Takes one lesson from the course with the most hours above one.
bool shortenLongestCourse(std::vector<CourseSpec>& courses) {
    CourseSpec* longest = nullptr;
    for (CourseSpec& c : courses)
        if (c.hours > 1 && (!longest || c.hours > longest->hours)) longest = &c;
    if (!longest) return false;
    longest->hours -= 1;
    return true;
}

// Drops the odd/even-week pair first, then minor courses from the end.
bool dropLastMinorCourse(std::vector<CourseSpec>& courses) {
    if (!courses.empty() && HasOddEvenMarker(courses.back().name)) {
        courses.pop_back();
        courses.pop_back();
        return true;
    }
    if (courses.empty() || courses.back().isMain) return false;
    courses.pop_back();
    return true;
}

// Courses whose lessons leave about one period in six free (at least two),
// so that the minor courses find afternoon periods: a short week shortens the
// longest courses and then drops minor ones, a long week adds lessons course
// by course in list order.
std::vector<CourseSpec> fitCourses(int weekSlots, double load) {
    std::vector<CourseSpec> courses = baseCourses();
    const float target = load > 0 ? static_cast<float>(std::min(weekSlots, static_cast<int>(load * weekSlots)))
                                  : static_cast<float>(weekSlots - std::max(2, (weekSlots + 4) / 6));
    while (totalHours(courses) > target)
        if (!shortenLongestCourse(courses) && !dropLastMinorCourse(courses)) break;
    for (std::size_t i = 0; totalHours(courses) + 1 <= target; i = (i + 1) % courses.size())
        if (!HasOddEvenMarker(courses[i].name) && courses[i].hours < kMaxCourseHours) courses[i].hours += 1;
    return courses;
}

// Grade names of a junior middle school, a full middle school or a school of
// twelve years; beyond that numbered grades.
std::string gradeName(int index, int gradeCount) {
    static constexpr std::array<const char*, 12> kTwelveYears = {
        "一年级", "二年级", "三年级", "四年级", "五年级", "六年级", "初一", "初二", "初三", "高一", "高二", "高三"};
    if (gradeCount <= 6) return kTwelveYears[6 + index];
    if (gradeCount <= 12) return kTwelveYears[index];
    return "第" + std::to_string(index + 1) + "年级";
}

// A fully specified generator, so that a seed gives the same school everywhere.
class NameDice {
public:
    explicit NameDice(std::uint32_t seed) : engine_(seed) {}
    int next(std::size_t bound) { return static_cast<int>(engine_() % bound); }
    std::minstd_rand& engine() { return engine_; }

private:
    std::minstd_rand engine_;
};

// The shape itself, or the default calendar when its own cannot be made.
SchoolShape usableShape(SchoolShape shape) {
    shape.grades = std::clamp(shape.grades, 1, kMaxGrades);
    shape.classesPerGrade = std::clamp(shape.classesPerGrade, 1, kMaxClassesPerGrade);
    shape.grades = std::min(shape.grades, std::max(1, kMaxClasses / shape.classesPerGrade));
    if (CheckSchoolShape(shape).empty()) return shape;
    const SchoolShape defaults;
    shape.daysPerWeek = defaults.daysPerWeek;
    shape.periodsPerDay = defaults.periodsPerDay;
    shape.earlyPeriods = defaults.earlyPeriods;
    shape.eveningPeriods = defaults.eveningPeriods;
    return shape;
}

class Generator {
public:
    explicit Generator(const SchoolShape& shape) : shape_(usableShape(shape)), rng_(shape_.seed) {}

    SchoolModel run() {
        const int dayTime = shape_.periodsPerDay - shape_.earlyPeriods - shape_.eveningPeriods;
        const int morning = (dayTime + 1) / 2;
        m_.SetCalendar(shape_.daysPerWeek, shape_.earlyPeriods, morning, dayTime - morning, shape_.eveningPeriods);
        m_.info.schoolName = "砚川实验中学";
        m_.options.qualityMode = QualityMode::Normal;
        // One slot a week is kept free for the class meeting.
        const int weekSlots = shape_.daysPerWeek * dayTime - 1;
        courses_ = fitCourses(weekSlots, shape_.load);
        if (shape_.load > 0) loadTeachers(weekSlots);
        if (shape_.planted) plainCoursesOnly();
        for (int g = 0; g < shape_.grades; ++g) addGrade(gradeName(g, shape_.grades));
        GenerateAllClassDefaults(m_);
        addFixedLessons();
        addBlockedSlots();
        addExclusion();
        if (!shape_.planted) addMergedAndSyncGroups();
        addRooms();
        if (shape_.planted) {
            PlantCompleteTimetable(m_);
            ClearTimetables(m_);
        }
        if (shape_.fillTimetables) FillTimetablesGreedily(m_);
        return std::move(m_);
    }

private:
    std::string randomName() { return RandomPersonName(rng_.engine()); }

    // Each teacher takes as many classes of a grade as fill the given share
    // of the week.
    void loadTeachers(int weekSlots) {
        for (CourseSpec& spec : courses_) {
            if (spec.hours < 1) continue;
            const int fill = static_cast<int>(shape_.load * weekSlots / spec.hours);
            spec.classesPerTeacher = std::clamp(std::max(spec.classesPerTeacher, fill), 1, shape_.classesPerGrade);
        }
    }

    // No odd/even pair, no double period, no early or evening lesson.
    void plainCoursesOnly() {
        std::erase_if(courses_, [](const CourseSpec& c) { return HasOddEvenMarker(c.name); });
        for (CourseSpec& c : courses_) {
            c.consecutive = 0;
            c.band = Band::None;
        }
    }

    std::string newTeacherName(const char* group) {
        std::string name = randomName();
        // The generator's school changes names only through its lists, so the
        // index alone tells whether a name is new (no look through the list).
        for (int tries = 0; m_.teachers.hasIndexedName(name) && tries < 20; ++tries) name = randomName();
        while (m_.teachers.hasIndexedName(name)) name += std::to_string(++suffix_);
        (void)m_.AddTeacher("001", name, "", group, 0);  // the name is new
        return name;
    }

    // Lessons a class has of the course in one band, so that a teacher of
    // several classes finds enough early or evening slots.
    float bandHours(const CourseSpec& spec, int bandPeriods) const {
        // Whole lessons: the division rounds down on purpose, so that a seed
        // keeps giving the same school.
        const int lessons = shape_.daysPerWeek * bandPeriods / spec.classesPerTeacher;
        return static_cast<float>(lessons);
    }

    void addGrade(const std::string& name) {
        Grade& g = *m_.AddGrade(name, shape_.classesPerGrade).value();  // names and counts are the generator's own
        for (int d = 1; d <= kMaxDays; ++d) g.dayPeriods[d] = d <= m_.info.daysPerWeek ? m_.info.periodsPerDay : 0;
        m_.CreateClassesOfGrade(g);
        for (const CourseSpec& spec : courses_) AddCatalogueCourse(g, spec.name, spec.hours, spec.isMain, 0);

        std::vector<SchoolClass*> classes;
        for (auto& c : m_.classes)
            if (c.gradeName == name) classes.push_back(&c);
        for (const CourseSpec& spec : courses_) {
            std::vector<std::string> teachers;
            for (int i = 0; i < static_cast<int>(classes.size()); ++i) {
                const int k = spec.classesPerTeacher;
                const std::size_t t = spec.interleaved ? (i / (2 * k)) * 2 + i % 2 : i / k;
                if (t >= teachers.size()) teachers.resize(t + 1);
                if (teachers[t].empty()) teachers[t] = newTeacherName(spec.group);
                CourseHours e;
                e.course = spec.name;
                e.weeklyHours = spec.hours;
                e.isMain = spec.isMain;
                e.teacher = teachers[t];
                e.consecutive = spec.hours >= 2 ? spec.consecutive : 0;
                if (spec.band == Band::Early) e.earlyHours = bandHours(spec, m_.info.earlyPeriods);
                if (spec.band == Band::Evening) e.eveningHours = bandHours(spec, m_.info.eveningPeriods);
                AddClassEntry(*classes[i], std::move(e));
            }
        }
    }

    // Monday's first day-time lesson of every first class is a fixed Chinese lesson.
    void addFixedLessons() {
        const int p = m_.info.firstRegularPeriod();
        for (auto& c : m_.classes) {
            if (c.name != ClassNameOf(c.gradeName, 1)) continue;
            CourseHours* e = FindCourseHours(c, "语文");
            Teacher* t = e ? m_.FindTeacher(e->teacher) : nullptr;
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

    // Friday's last day-time period stays free for the class meeting; every
    // seventh teacher starts late on Wednesdays.
    void addBlockedSlots() {
        const int friday = std::min(5, m_.info.daysPerWeek);
        const int wednesday = std::min(3, m_.info.daysPerWeek);
        for (auto& c : m_.classes) {
            int& s = c.slotState.at(friday, m_.info.lastRegularPeriod());
            if (s == kSlotFree) s = kSlotBlocked;
        }
        int i = 0;
        for (auto& t : m_.teachers) {
            int& s = t.slotState.at(wednesday, m_.info.firstRegularPeriod());
            if (i++ % 7 == 0 && s == kSlotFree) s = kSlotBlocked;
        }
    }

    // The politics teacher of the first class and the history teacher of the
    // last one share a child at home and never teach at the same time.
    void addExclusion() {
        const CourseHours* a = FindCourseHours(m_.classes.front(), "政治");
        const CourseHours* b = FindCourseHours(m_.classes.back(), "历史");
        Teacher* ta = a ? m_.FindTeacher(a->teacher) : nullptr;
        Teacher* tb = b ? m_.FindTeacher(b->teacher) : nullptr;
        if (!ta || !tb || ta == tb) return;
        ta->excludedTeacher = tb->name;
        tb->excludedTeacher = ta->name;
    }

    // Neighbouring classes of a grade: physical education together with one
    // teacher, information technology at the same time in both rooms.
    void addMergedAndSyncGroups() {
        int merged = 0, sync = 0;
        for (const auto& g : m_.grades) {
            for (int n = 1; n + 1 <= g.classCount; n += 2) {
                SchoolClass* a = m_.FindClass(ClassNameOf(g.name, n));
                SchoolClass* b = m_.FindClass(ClassNameOf(g.name, n + 1));
                const CourseHours* pe = FindCourseHours(*a, "体育");
                if (pe && merged < MergedGroupTable::kMaxRowsInUse) {
                    ++merged;
                    m_.mergedGroups.at(merged, 0) = pe->teacher;
                    m_.mergedGroups.at(merged, 1) = "体育";
                    m_.mergedGroups.at(merged, 2) = a->name;
                    m_.mergedGroups.at(merged, 3) = b->name;
                }
                if (FindCourseHours(*a, "信息技术") && sync < SyncGroupTable::kMaxRowsInUse) {
                    ++sync;
                    m_.syncGroups.at(sync, 1) = a->name;
                    m_.syncGroups.at(sync, 2) = "信息技术";
                    m_.syncGroups.at(sync, 3) = b->name;
                    m_.syncGroups.at(sync, 4) = "信息技术";
                }
            }
        }
        m_.mergedGroups.setRowCount(merged);
        m_.syncGroups.setRowCount(sync);
    }

    // A room for the course of the grade's classes, holding as many classes at
    // once as their lessons need with room to spare. The grade's catalogue and
    // its classes' entries carry the room's capacity alike.
    void addRoom(const std::string& room, const std::string& course, Grade& grade, int minCapacity) {
        CourseHours* spec = FindCatalogueCourse(grade, course);
        if (!spec) return;
        const int weekSlots = m_.info.daysPerWeek * (m_.info.morningPeriods + m_.info.afternoonPeriods);
        const int lessons = static_cast<int>(spec->weeklyHours) * grade.classCount;
        const int capacity = std::clamp((2 * lessons + weekSlots - 1) / weekSlots, minCapacity, kMaxRoomCapacity);
        PublicRoom* r = m_.AddRoom(room, capacity);
        if (!r) return;
        r->courses.push_back(course);
        spec->capacity = capacity;
        for (auto& c : m_.classes) {
            if (c.gradeName != grade.name) continue;
            r->classes.push_back(c.name);
            if (CourseHours* e = FindCourseHours(c, course)) e->capacity = capacity;
        }
    }

    void addRooms() {
        addRoom("微机室", "信息技术", m_.grades.front(), 2);
        addRoom("风雨操场", "体育", m_.grades.back(), 4);
    }

    SchoolShape shape_;
    NameDice rng_;
    std::vector<CourseSpec> courses_;
    SchoolModel m_;
    int suffix_ = 0;
};

}  // namespace

std::string CheckSchoolShape(const SchoolShape& s) {
    auto outside = [](const char* what, int value, int low, int high) {
        return std::string(what) + "必须在" + std::to_string(low) + "到" + std::to_string(high) + "之间，现在是" +
               std::to_string(value);
    };
    if (s.grades < 1 || s.grades > kMaxGrades) return outside("年级数", s.grades, 1, kMaxGrades);
    if (s.classesPerGrade < 1 || s.classesPerGrade > kMaxClassesPerGrade)
        return outside("每个年级的班级数", s.classesPerGrade, 1, kMaxClassesPerGrade);
    if (s.grades * s.classesPerGrade > kMaxClasses)
        return "一所学校最多生成" + std::to_string(kMaxClasses) + "个班（年级数×每个年级的班级数），现在是" +
               std::to_string(s.grades * s.classesPerGrade) + "个班";
    if (s.daysPerWeek < 1 || s.daysPerWeek > kMaxDays) return outside("每周上课天数", s.daysPerWeek, 1, kMaxDays);
    if (s.periodsPerDay < 1 || s.periodsPerDay > kMaxUsablePeriods)
        return outside("每天上课节数", s.periodsPerDay, 1, kMaxUsablePeriods);
    if (s.earlyPeriods < 0 || s.earlyPeriods > s.periodsPerDay)
        return outside("早读节数", s.earlyPeriods, 0, s.periodsPerDay);
    if (s.eveningPeriods < 0 || s.eveningPeriods > s.periodsPerDay)
        return outside("晚自习节数", s.eveningPeriods, 0, s.periodsPerDay);
    const int dayTime = s.periodsPerDay - s.earlyPeriods - s.eveningPeriods;
    if (dayTime < kMinDayTimePeriods)
        return "每天上课节数减去早读和晚自习节数后，白天只剩" + std::to_string(dayTime) + "节，至少需要" +
               std::to_string(kMinDayTimePeriods) + "节";
    if (s.daysPerWeek * dayTime < kMinWeekLessons)
        return "每周白天的上课节数（天数×白天节数）只有" + std::to_string(s.daysPerWeek * dayTime) + "节，至少需要" +
               std::to_string(kMinWeekLessons) + "节";
    return {};
}

SchoolModel GenerateSchool(const SchoolShape& shape) { return Generator(shape).run(); }

void FillTimetablesGreedily(SchoolModel& m) {
    const SchoolInfo& info = m.info;
    for (auto& c : m.classes) {
        c.forEachEntry([&](CourseHours& e) {
            Teacher* t = m.FindTeacher(e.teacher);
            auto tryPlace = [&](int first, int last, auto&& counter, float total) {
                for (int d = 1; d <= info.daysPerWeek && counter < total; ++d)
                    for (int p = first; p <= last && counter < total; ++p) {
                        if (!c.timetable.at(d, p).empty() || !IsOpen(c.slotState.at(d, p))) continue;
                        if (t && (!t->timetable.at(d, p).empty() || !IsOpen(t->slotState.at(d, p)))) continue;
                        c.timetable.put(d, p, MakeClassCell(e.teacher, e.course));
                        if (t) t->timetable.put(d, p, MakeTeacherCell(c.name, e.course));
                        counter += 1;
                        break;  // at most one lesson of a course a day
                    }
            };
            if (HasOddEvenMarker(e.course)) return;  // pairs are left to the scheduler
            tryPlace(info.firstRegularPeriod(), info.lastRegularPeriod(), e.placed, e.weeklyHours);
            tryPlace(1, info.earlyPeriods, e.earlyPlaced, e.earlyHours);
            tryPlace(info.lastRegularPeriod() + 1, info.periodsPerDay, e.eveningPlaced, e.eveningHours);
            for (int left = static_cast<int>(e.weeklyHours - e.placed); left > 0; --left)
                AddPending(c, MakeClassCell(e.teacher, e.course));
        });
    }
}

}  // namespace kestrin
