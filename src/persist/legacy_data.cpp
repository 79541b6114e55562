/*
 * Loads an old data folder into a SchoolModel. LegacyDataReader opens each fixed-size record file
 * in turn and hands every record to a handler that looks up the grade, class, teacher or course it
 * names. Each handler checks ranges before it writes into the model, so out-of-range values never
 * reach it. Later files depend on what earlier ones created: classes come from grades, and class
 * entries come from catalogues. SetWorkDays is the only writer: it changes the calendar and stores
 * it as a single record.
 */
#include "persist/legacy_data.h"
#include "model/limits.h"

#include "persist/atomic_file.h"
#include "persist/legacy_records.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace kestrin {

namespace {

// Bounds that keep a damaged folder from filling the memory or the model
// with values no dialog could have produced; the project file uses the same.

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

class LegacyDataReader {
public:
    LegacyDataReader(SchoolModel& model, const std::filesystem::path& folder) : m_(model), folder_(folder) {}

    // School.data comes first because its day and period counts are used by grade() and by the
    // fallback defaults.
    Result run() {
        if (!readSchool()) return Result::Fail(UnreadableLegacyFileText(folder_ / legacy::kSchool));
        // The second pass lets a record that names something created later in the first pass take
        // effect.
        for (int pass = 0; pass < 2; ++pass) {
            each(legacy::kGrade, 260, [&](const LegacyRecord& r) { grade(r); });
            // Classes are created from the grades just read, so the class lookups in the files
            // below can find them.
            m_.CreateAllClasses();
            each(legacy::kCouHour, 288, [&](const LegacyRecord& r) { dayPeriods(r); });
            each(legacy::kCourse, 396, [&](const LegacyRecord& r) { course(r); });
            giveClassesTheirCatalogues();
            each(legacy::kTeacher, 76, [&](const LegacyRecord& r) { teacher(r); });
            each(legacy::kTcWork, 420, [&](const LegacyRecord& r) { assignment(r); });
            each(legacy::kReject, 72, [&](const LegacyRecord& r) { exclusion(r); });
            each(legacy::kLinkCou, 168, [&](const LegacyRecord& r) { doublePeriods(r); });
            readMergedGroups();
        }
        // Read only once, since marking a slot blocked a second time changes nothing.
        each(legacy::kClsCons, 48, [&](const LegacyRecord& r) { blockClass(r); });
        for (int pass = 0; pass < 2; ++pass) {
            each(legacy::kTcCons, 48, [&](const LegacyRecord& r) { blockTeacher(r); });
            each(legacy::kCouProp, 176, [&](const LegacyRecord& r) { placementGrade(r); });
            each(legacy::kWeekCon, 204, [&](const LegacyRecord& r) { dayText(r); });
        }
        return Result::Ok();
    }

private:
    // Reads every complete record of the file; a missing file is skipped.
    bool each(const char* name, std::size_t recordSize, const std::function<void(const LegacyRecord&)>& f) {
        // The record size is each file's fixed layout. A trailing partial record is not visited.
        const auto file = LegacyFile::Open(folder_ / name, recordSize);
        if (!file) return false;
        file->forEach(codec_, f);
        return true;
    }

    bool readSchool() {
        const auto file = LegacyFile::Open(folder_ / legacy::kSchool, 288);
        // An empty file counts as unreadable, the same as a missing one.
        if (!file || file->size() == 0) return false;
        const LegacyRecord r = file->record(0, codec_);
        SchoolInfo& info = m_.info;
        info.schoolName = r.text(0, 256);
        info.schoolYear = r.text(256, 20);
        info.term = r.integer(276);
        int days = r.integer(280);
        int periods = r.integer(284);
        // Counts outside the model's limits fall back to a 5-day week of 7 periods.
        if (!inRange(days, 1, kMaxDays)) days = 5;
        if (!inRange(periods, 1, kMaxPeriods)) periods = 7;
        // The folder knows the number of periods only: all of them are
        // day-time periods, the larger half in the morning.
        info.daysPerWeek = days;
        info.periodsPerDay = periods;
        info.earlyPeriods = 0;
        info.eveningPeriods = 0;
        // For example, 7 periods give 4 in the morning and 3 in the afternoon.
        info.morningPeriods = (periods + 1) / 2;
        info.afternoonPeriods = periods - info.morningPeriods;
        return true;
    }

    void grade(const LegacyRecord& r) {
        const std::string name = r.text(0, 256);
        const int classCount = r.integer(256);
        // A name past the grade limit, or a class count outside 1..kMaxClassesPerGrade, adds no
        // grade.
        if (m_.grades.size() >= kMaxGrades || !inRange(classCount, 1, kMaxClassesPerGrade)) return;
        const Expected<Grade*> added = m_.AddGrade(name, classCount, "no");
        if (!added) return;
        // Until the folder says otherwise a grade has the school's week.
        Grade& g = **added;
        // Days past daysPerWeek get 0 periods. For example, with 5 days of 7, days 6 and 7 are 0.
        for (int d = 1; d <= kMaxDays; ++d) g.dayPeriods[d] = d <= m_.info.daysPerWeek ? m_.info.periodsPerDay : 0;
    }

    void dayPeriods(const LegacyRecord& r) {
        Grade* g = m_.FindGrade(r.text(0, 256));
        if (!g) return;
        for (int d = 1; d <= kMaxDays; ++d) {
            // Day d's count sits at 260 + 4(d-1). For example, day 3 is at 268; values outside
            // 1..kMaxPeriods keep the default.
            const int n = r.integer(260 + 4 * static_cast<std::size_t>(d - 1));
            if (inRange(n, 1, kMaxPeriods)) g->dayPeriods[d] = n;
        }
    }

    void course(const LegacyRecord& r) {
        Grade* g = m_.FindGrade(r.text(0, 256));
        const float hours = r.real(392);
        const int capacity = r.integer(388);
        // Non-finite or negative hours and oversized capacities drop the record, so NaN never
        // reaches weeklyHours.
        if (!g || !std::isfinite(hours) || hours < 0 || hours > kMaxWeeklyHours || capacity > kMaxCapacity) return;
        // Only the value 1 at offset 384 makes the course a main course; any other value reads as
        // 0.
        AddCatalogueCourse(*g, r.text(256, 128), hours, r.integer(384) == 1 ? 1 : 0, capacity);
    }

    // A data folder keeps no course list per class: every class of a grade
    // takes the courses of its grade's catalogue, so that assignments,
    // double periods and timetables have entries to attach to.
    void giveClassesTheirCatalogues() {
        for (auto& c : m_.classes) {
            const Grade* g = m_.FindGrade(c.gradeName);
            if (!g) continue;
            for (const auto& cat : g->courses) {
                // An existing entry is kept, so the second pass adds no duplicates.
                if (FindCourseHours(c, cat.course)) continue;
                CourseHours entry;
                entry.course = cat.course;
                entry.weeklyHours = cat.weeklyHours;
                entry.isMain = cat.isMain;
                entry.capacity = cat.capacity;
                AddClassEntry(c, std::move(entry));
            }
        }
    }

    void teacher(const LegacyRecord& r) {
        const std::string name = r.text(0, 36);
        if (m_.teachers.size() >= kMaxLegacyTeachers) return;
        // The teacher is locked only when it was actually added and the flag at offset 36 is
        // non-zero.
        if (const Expected<Teacher*> added = m_.AddTeacher("01", name, "", r.text(40, 36), 0);
            added && r.integer(36) != 0)
            (*added)->locked = true;
    }

    void assignment(const LegacyRecord& r) {
        SchoolClass* c = m_.FindClass(r.text(0, 256));
        CourseHours* e = c ? FindCourseHours(*c, r.text(256, 128)) : nullptr;
        if (!e) return;
        e->teacher = r.text(384, 36);
        // A teacher named only here is created, unless the teacher limit is reached.
        if (m_.teachers.size() < kMaxLegacyTeachers) m_.FindOrCreateTeacher(e->teacher);
    }

    void exclusion(const LegacyRecord& r) {
        Teacher* a = m_.FindTeacher(r.text(0, 36));
        Teacher* b = m_.FindTeacher(r.text(36, 36));
        if (!a || !b) return;
        // The exclusion is written on both teachers, whatever order the record names them in.
        a->excludedTeacher = b->name;
        b->excludedTeacher = a->name;
    }

    void doublePeriods(const LegacyRecord& r) {
        Grade* g = m_.FindGrade(r.text(0, 36));
        const std::string courseName = r.text(36, 128);
        CourseHours* cat = g ? FindCatalogueCourse(*g, courseName) : nullptr;
        // Held as 64-bit so that 2 * count cannot overflow.
        const std::int64_t count = r.integer(164);
        // Two periods for each double period must fit the weekly hours.
        if (!cat || count < 0 || static_cast<float>(2 * count) > cat->weeklyHours) return;
        // The catalogue and every existing class entry of the course get the count, so the
        // classes' entries agree with the catalogue.
        cat->consecutive = static_cast<int>(count);
        for (int n = 1; n <= g->classCount; ++n)
            if (SchoolClass* c = m_.FindClass(ClassNameOf(g->name, n)))
                if (CourseHours* e = FindCourseHours(*c, courseName)) e->consecutive = static_cast<int>(count);
    }

    void readMergedGroups() {
        const auto file = LegacyFile::Open(folder_ / legacy::kComCls, 344);
        if (!file) return;
        MergedGroupTable& table = m_.mergedGroups;
        // Cleared first, so the second pass replaces the first pass's rows instead of appending to
        // them.
        table.clear();
        for (std::size_t i = 0; i < file->size(); ++i) {
            const int row = table.rowCount() + 1;
            // Rows start at 1. Records past kMaxRowsInUse are ignored.
            if (row > MergedGroupTable::kMaxRowsInUse) break;
            const LegacyRecord r = file->record(i, codec_);
            table.at(row, 0) = r.text(0, 36);
            table.at(row, 1) = r.text(36, 128);
            // Five member fields of 36 bytes each at 164 + 36k; the last one ends at 344, the
            // record size.
            for (int k = 0; k < 5; ++k) table.at(row, 2 + k) = r.text(164 + 36 * static_cast<std::size_t>(k), 36);
            table.setRowCount(row);
        }
    }

    void blockClass(const LegacyRecord& r) {
        SchoolClass* c = m_.FindClass(r.text(0, 36));
        const int day = r.integer(36), period = r.integer(40);
        if (c && IsValidSlot(day, period)) c->slotState.at(day, period) = kSlotBlocked;
    }

    void blockTeacher(const LegacyRecord& r) {
        Teacher* t = m_.FindTeacher(r.text(0, 36));
        const int day = r.integer(36), period = r.integer(40);
        if (t && IsValidSlot(day, period)) t->slotState.at(day, period) = kSlotBlocked;
    }

    CourseHours* catalogueCourse(const LegacyRecord& r) {
        Grade* g = m_.FindGrade(r.text(0, 36));
        return g ? FindCatalogueCourse(*g, r.text(36, 128)) : nullptr;
    }

    void placementGrade(const LegacyRecord& r) {
        CourseHours* cat = catalogueCourse(r);
        const int day = r.integer(164), period = r.integer(168), value = r.integer(172);
        // Periods are limited to kMaxUsablePeriods and values to kGradeNever..kGradeGood, so any
        // other record is dropped.
        if (!cat || !IsValidDay(day) || !inRange(period, 1, kMaxUsablePeriods) ||
            !inRange(value, kGradeNever, kGradeGood))
            return;
        // The same value goes into both slotGrade and slotQuality.
        cat->slotGrade.at(day, period) = value;
        cat->slotQuality.at(day, period) = value;
    }

    void dayText(const LegacyRecord& r) {
        CourseHours* cat = catalogueCourse(r);
        const int day = r.integer(164);
        if (cat && IsValidDay(day)) cat->dayTexts[day] = r.text(168, 36);
    }

    SchoolModel& m_;
    std::filesystem::path folder_;
    TextCodec codec_;
};

}  // namespace

std::string UnreadableLegacyFileText(const std::filesystem::path& file) {
    return "找不到文件或文件不能读取：" + file.string();
}

Result ReadLegacyData(SchoolModel& model, const std::filesystem::path& folder) {
    return LegacyDataReader(model, folder).run();
}

Result SetWorkDays(SchoolModel& model, const std::filesystem::path& folder, int days, int periods) {
    // Checked before anything is changed, so invalid input leaves the model as it was.
    if (!inRange(days, 1, kMaxDays) || !inRange(periods, 1, kMaxPeriods))
        return Result::Fail("每周上课天数应在1到7之间，每天上课节数应在1到15之间");
    // The same split as in readSchool: the larger half of the periods goes to the morning.
    const int morning = (periods + 1) / 2;
    model.SetCalendar(days, 0, morning, periods - morning, 0);
    TextCodec codec;
    // One 8-byte record: the day count at offset 0 and the period count at offset 4.
    LegacyRecordWriter w(8, codec);
    w.next().integer(0, days).integer(4, periods);
    return WriteFileAtomically(folder / legacy::kWorkDays, w.bytes());
}

}  // namespace kestrin
