// Reading the project file. Every count, length, day, period and index is
// checked before it is used: a damaged file ends the read with a reason, a
// record outside the model's ranges is skipped, and nothing is allocated
// beyond what the file itself holds.
#include "model/limits.h"
#include "persist/appended_parts.h"
#include "persist/byte_stream.h"
#include "persist/project_archive.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "model/lesson_text_ops.h"

#include <string>
#include <vector>

namespace kestrin {

namespace {

// Upper bounds for a teacher's per-day and per-period limits in sections 27 and 28; a larger
// stored value is skipped as a record, not treated as damage.
constexpr int kMaxTeacherDayLimit = 15;
constexpr int kMaxTeacherPeriodLimit = 7;
// Columns per sync-group row: section 29 addresses columns 1 to 10, and its record count divided
// by this gives the row count.
constexpr int kSyncColumns = 10;

// Builds the section label that readCount and setContext attach to the reader, so a failure
// message names the numbered section where the read stopped.
std::string section(int n) { return "第" + std::to_string(n) + "部分"; }

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Each method reads every field of every record even when the record is then skipped, because
// leaving a field unread would shift all later fields. Lookups by name depend on earlier sections:
// classes exist only after readGrades, class entries only after readClassEntries, and teachers
// mostly after readTeachers.
class ArchiveReader {
public:
    ArchiveReader(SchoolModel& model, std::string_view bytes, TextCodec& codec, bool withRenames,
                  StoredSettings& stored)
        : m_(model), r_(bytes, codec), codec_(codec), withRenames_(withRenames), stored_(stored) {}

    // This order is the file's layout and must stay in step with ArchiveWriter::run. Section 4 is
    // read only when withRenames_ is set, so the caller's flag must match the file.
    void run() {
        readVersion();
        readCalendar();
        readGrades();
        if (withRenames_) readRenames();
        readDayPeriods();
        readCatalogues();
        readClassEntries();
        readTeachers();
        readAssignments();
        readExclusions();
        readConsecutive();
        readMergedGroups();
        readBlockedSlots(13, m_.classes);
        readBlockedSlots(14, m_.teachers);
        readSlotQualities();
        readDayTexts();
        readFixedLessons();
        readTeacherCells();
        readClassCells();
        readPending();
        readRooms();
        readOptions();
        readCourseLimits();
        readTeacherLimits();
        readSyncGroups();
        readEveningAndEarlyHours();
        ReadAppendedParts(r_, codec_, m_);
    }

private:
    // CorruptFile is the one exception ReadProjectBytes catches, and it clears the partly filled
    // model there.
    [[noreturn]] void corrupt(const std::string& why) { throw CorruptFile("文件已损坏：" + why); }

    // The record count of a section, checked against the bytes that remain
    // (each record takes at least `minRecordBytes`).
    int readCount(int sectionNo, std::size_t minRecordBytes) {
        r_.setContext(section(sectionNo));
        const int n = r_.readInt();
        // A count is rejected when even the smallest records could not fit in the bytes left. With
        // 100 bytes left and a minimum of 14 (course records, two texts and three numbers), at
        // most 7 fit, so a count of 8 ends the read. This bounds every loop below by the file's
        // size.
        if (n < 0 || static_cast<std::size_t>(n) > r_.remaining() / minRecordBytes)
            corrupt(section(sectionNo) + "的记录数" + std::to_string(n) + "超出了文件的长度");
        return n;
    }

    // Unlike the per-record checks elsewhere, a calendar value out of range ends the whole read.
    void checkCalendarValue(const char* what, int v, int lo, int hi) {
        if (!inRange(v, lo, hi))
            corrupt(std::string(what) + "为" + std::to_string(v) + "，应在" + std::to_string(lo) + "到" +
                    std::to_string(hi) + "之间");
    }

    void readVersion() {
        r_.setContext("版本号");
        const int version = r_.readInt();
        // Only a version below 1 is rejected; higher versions are read the same way.
        if (version < 1) throw CorruptFile("不是排课项目文件：版本号" + std::to_string(version) + "无效");
    }

    void readCalendar() {
        r_.setContext(section(2));
        SchoolInfo& info = m_.info;
        info.daysPerWeek = r_.readInt();
        info.periodsPerDay = r_.readInt();
        info.morningPeriods = r_.readInt();
        info.afternoonPeriods = r_.readInt();
        // Early and evening periods start at 0 and are set only by sections 30 and 31 at the end,
        // which also recompute periodsPerDay.
        info.earlyPeriods = 0;
        info.eveningPeriods = 0;
        checkCalendarValue("每周上课天数", info.daysPerWeek, 1, kMaxDays);
        checkCalendarValue("每天上课节数", info.periodsPerDay, 1, kMaxUsablePeriods);
        checkCalendarValue("上午节数", info.morningPeriods, 0, kMaxUsablePeriods);
        checkCalendarValue("下午节数", info.afternoonPeriods, 0, kMaxUsablePeriods);
    }

    void readGrades() {
        r_.setContext(section(3));
        const int n = r_.readInt();
        // The grade count is checked against kMaxGrades directly instead of through readCount.
        if (n < 0 || n > kMaxGrades) corrupt("年级数" + std::to_string(n) + "超过" + std::to_string(kMaxGrades));
        for (int i = 0; i < n; ++i) {
            std::string name = r_.readText();
            const int classCount = r_.readInt();
            if (!inRange(classCount, 1, kMaxClassesPerGrade))
                corrupt("年级“" + name + "”的班级数为" + std::to_string(classCount) + "，应在1到" +
                        std::to_string(kMaxClassesPerGrade) + "之间");
            (void)m_.AddGrade(name, classCount);  // a repeated name is passed over
        }
        // Classes are created only once the whole grade list is known, and every later FindClass
        // depends on this.
        m_.CreateAllClasses();
    }

    void readRenames() {
        const int n = readCount(4, 1);
        for (int i = 0; i < n; ++i) {
            std::string record = r_.readText();
            // The colon search starts at the offset FirstCharLength gives, and the record is split
            // at the first colon from there on. Records without such a colon are skipped.
            const auto colon = record.find(':', FirstCharLength(record));
            if (record.empty() || colon == std::string::npos) continue;
            SchoolClass* c = m_.FindClass(std::string_view(record).substr(0, colon));
            if (!c) continue;
            // The full record is kept so the writer can write it back unchanged in section 4.
            m_.classes.rename(*c, record.substr(colon + 1));
            c->renameRecord = record;
        }
    }

    void readDayPeriods() {
        const int n = readCount(5, 9);
        for (int i = 0; i < n; ++i) {
            const std::string name = r_.readText();
            const int day = r_.readInt();
            const int periods = r_.readInt();
            Grade* g = m_.FindGrade(name);
            // A count below 1 is not stored, so the 0 the writer gives days past the school week
            // leaves that day's value untouched.
            if (g && IsValidDay(day) && inRange(periods, 1, kMaxPeriods)) g->dayPeriods[day] = periods;
        }
    }

    struct CourseRecord {
        std::string owner, course;
        int isMain;
        float weeklyHours;
        int capacity;
        // Negative weekly hours are rejected, but capacity has only an upper bound.
        bool inBounds() const { return weeklyHours >= 0 && weeklyHours <= kMaxWeeklyHours && capacity <= kMaxCapacity; }
    };
    CourseRecord readCourseRecord() {
        CourseRecord rec;
        rec.owner = r_.readText();
        rec.course = r_.readText();
        rec.isMain = r_.readInt();
        rec.weeklyHours = r_.readFloat();
        rec.capacity = r_.readInt();
        return rec;
    }

    void readCatalogues() {
        const int n = readCount(6, 14);
        for (int i = 0; i < n; ++i) {
            const CourseRecord rec = readCourseRecord();
            Grade* g = m_.FindGrade(rec.owner);
            // Catalogue courses of an unknown grade, or with numbers out of bounds, are dropped
            // without error.
            if (g && rec.inBounds()) AddCatalogueCourse(*g, rec.course, rec.weeklyHours, rec.isMain == 1, rec.capacity);
        }
    }

    void readClassEntries() {
        const int n = readCount(7, 14);
        for (int i = 0; i < n; ++i) {
            const CourseRecord rec = readCourseRecord();
            SchoolClass* c = m_.FindClass(rec.owner);
            // Entries of unknown classes, with numbers out of bounds, or without a course name are
            // skipped.
            if (!c || !rec.inBounds() || rec.course.empty()) continue;
            // Only one entry per course in each list can ever be found by name.
            auto& list = rec.isMain == 1 ? c->mainCourses : c->minorCourses;
            // A second entry for the same course in the same list is dropped. The same course may
            // still appear once in the main list and once in the minor list.
            if (list.findIf([&](const CourseHours& e) { return e.course == rec.course; })) continue;
            CourseHours entry;
            entry.course = rec.course;
            entry.isMain = rec.isMain == 1;  // the list it was filed under above
            entry.weeklyHours = rec.weeklyHours;
            entry.capacity = rec.capacity;
            AddClassEntry(*c, std::move(entry));
        }
        // This snapshot is taken before sections 30 and 31, so its early and evening periods are
        // still 0 and its periodsPerDay is the section 2 value.
        stored_.entryCalendar = m_.info;
    }

    void readTeachers() {
        const int n = readCount(8, 6);
        for (int i = 0; i < n; ++i) {
            const std::string name = r_.readText();
            const int locked = r_.readInt();
            const std::string group = r_.readText();
            // A teacher that AddTeacher refuses is dropped without error. The locked flag is set
            // only after a successful add with a nonzero stored value.
            if (const Expected<Teacher*> added = m_.AddTeacher("01", name, "", group, 0); added && locked != 0)
                (*added)->locked = true;
        }
    }

    CourseHours* findEntry(const std::string& className, const std::string& course) {
        SchoolClass* c = m_.FindClass(className);
        return c ? FindCourseHours(*c, course) : nullptr;
    }

    void readAssignments() {
        const int n = readCount(9, 3);
        for (int i = 0; i < n; ++i) {
            const std::string className = r_.readText();
            const std::string course = r_.readText();
            std::string teacher = r_.readText();
            CourseHours* e = findEntry(className, course);
            if (!e) continue;
            // Gives the assigned teacher a record even when section 8 did not list one.
            m_.FindOrCreateTeacher(teacher);
            e->teacher = std::move(teacher);
        }
    }

    void readExclusions() {
        const int n = readCount(10, 2);
        for (int i = 0; i < n; ++i) {
            std::string excluded = r_.readText();
            const std::string own = r_.readText();
            // Each record holds the excluded teacher first and the owning teacher second. A later
            // record for the same owner replaces an earlier one.
            if (Teacher* t = m_.FindTeacher(own)) t->excludedTeacher = std::move(excluded);
        }
    }

    void readConsecutive() {
        const int n = readCount(11, 6);
        for (int i = 0; i < n; ++i) {
            const std::string className = r_.readText();
            const std::string course = r_.readText();
            const int consecutive = r_.readInt();
            // Consecutive values are stored without a range check.
            if (CourseHours* e = findEntry(className, course)) e->consecutive = consecutive;
        }
    }

    void readMergedGroups() {
        const int n = readCount(12, 7);
        for (int i = 0; i < n; ++i) {
            const int row = m_.mergedGroups.rowCount() + 1;
            // Too many merged rows is damage rather than a skipped record. Rows are appended after
            // the current rowCount, starting at row 1 for an empty table.
            if (row > MergedGroupTable::kMaxRowsInUse)
                corrupt("合班表超过" + std::to_string(MergedGroupTable::kMaxRowsInUse) + "行");
            for (int col = 0; col <= 6; ++col) m_.mergedGroups.at(row, col) = r_.readText();
            m_.mergedGroups.setRowCount(row);
        }
    }

    template <typename List>
    void readBlockedSlots(int sectionNo, List& list) {
        const int n = readCount(sectionNo, 9);
        for (int i = 0; i < n; ++i) {
            const std::string name = r_.readText();
            const int day = r_.readInt();
            const int period = r_.readInt();
            // An empty stored name never matches, so such a record is skipped even if some class
            // or teacher has an empty name.
            auto* x = list.findIf([&](const auto& r) { return !name.empty() && r.name == name; });
            if (x && IsValidDay(day) && inRange(period, 1, kMaxUsablePeriods))
                x->slotState.at(day, period) = kSlotBlocked;
        }
    }

    void readSlotQualities() {
        const int n = readCount(15, 14);
        for (int i = 0; i < n; ++i) {
            const std::string className = r_.readText();
            const std::string course = r_.readText();
            const int day = r_.readInt();
            const int period = r_.readInt();
            const int value = r_.readInt();
            CourseHours* e = findEntry(className, course);
            if (!e || !IsValidDay(day) || !inRange(period, 1, kMaxUsablePeriods)) continue;
            // The one stored value becomes both the slot's quality and its grade. The value itself
            // is not range-checked, and each kept record is also remembered in stored_.qualities
            // with a pointer to its entry.
            e->slotQuality.at(day, period) = value;
            e->slotGrade.at(day, period) = value;
            stored_.qualities.push_back({e, day, period, value});
        }
    }

    void readDayTexts() {
        const int n = readCount(16, 7);
        for (int i = 0; i < n; ++i) {
            const std::string gradeName = r_.readText();
            const std::string course = r_.readText();
            const int day = r_.readInt();
            std::string text = r_.readText();
            Grade* g = m_.FindGrade(gradeName);
            CourseHours* e = g ? FindCatalogueCourse(*g, course) : nullptr;
            // Day texts attach to a grade's catalogue courses, not to class entries.
            if (e && IsValidDay(day)) e->dayTexts[day] = std::move(text);
        }
    }

    // A fixed lesson takes its class slot and its teacher's slot for good,
    // and counts as placed.
    void placeFixedLesson(SchoolClass& c, int day, int period, const std::string& text) {
        // The callback lets the pin create any teacher named in the lesson text that earlier
        // sections did not list.
        PinFixedLesson(c, day, period, text, [this](std::string_view name) { return m_.FindOrCreateTeacher(name); });
        ForEachLessonCourse(text, [&](std::string_view course) {
            // Each course named in the text that has an entry in the class adds one placed lesson.
            // Other names are passed over.
            if (CourseHours* e = FindCourseHours(c, course)) e->placed += 1;
        });
    }

    void readFixedLessons() {
        const int n = readCount(17, 10);
        for (int i = 0; i < n; ++i) {
            const std::string className = r_.readText();
            const int day = r_.readInt();
            const int period = r_.readInt();
            const std::string text = r_.readText();
            SchoolClass* c = m_.FindClass(className);
            // Fixed lessons are checked with IsValidSlot, while the two cell sections below check
            // only the day and the grid bounds.
            if (c && IsValidSlot(day, period) && !text.empty()) placeFixedLesson(*c, day, period, text);
        }
    }

    void readTeacherCells() {
        const int n = readCount(18, 10);
        for (int i = 0; i < n; ++i) {
            const std::string name = r_.readText();
            const int day = r_.readInt();
            const int period = r_.readInt();
            std::string text = r_.readText();
            if (!IsValidDay(day) || !inRange(period, 1, kMaxUsablePeriods)) continue;
            // Unlike most sections, an unknown teacher name here creates a teacher instead of
            // skipping the record.
            if (Teacher* t = m_.FindOrCreateTeacher(name)) t->timetable.put(day, period, std::move(text));
        }
    }

    void readClassCells() {
        const int n = readCount(19, 10);
        for (int i = 0; i < n; ++i) {
            const std::string className = r_.readText();
            const int day = r_.readInt();
            const int period = r_.readInt();
            std::string text = r_.readText();
            SchoolClass* c = m_.FindClass(className);
            if (c && IsValidDay(day) && inRange(period, 1, kMaxUsablePeriods))
                c->timetable.put(day, period, std::move(text));
        }
    }

    void readPending() {
        const int n = readCount(20, 6);
        for (int i = 0; i < n; ++i) {
            const std::string className = r_.readText();
            const int slot = r_.readInt();
            std::string text = r_.readText();
            SchoolClass* c = m_.FindClass(className);
            if (c && inRange(slot, 1, kPendingSlots)) c->pending[slot] = std::move(text);
        }
    }

    void readRooms() {
        int n = readCount(21, 5);
        for (int i = 0; i < n; ++i) {
            const std::string name = r_.readText();
            const int capacity = r_.readInt();
            // Rooms with a capacity outside 1 to kMaxRoomCapacity are dropped, and so are the
            // later bindings that name them.
            if (inRange(capacity, 1, kMaxRoomCapacity)) m_.AddRoom(name, capacity);
        }
        // Section 22 binds classes to rooms and section 23 binds courses. The bound names are
        // stored without checking that such a class or course exists.
        for (int sectionNo : {22, 23}) {
            n = readCount(sectionNo, 2);
            for (int i = 0; i < n; ++i) {
                const std::string roomName = r_.readText();
                std::string name = r_.readText();
                PublicRoom* room = m_.FindRoom(roomName);
                if (!room) continue;
                (sectionNo == 22 ? room->classes : room->courses).push_back(std::move(name));
            }
        }
    }

    void readOptions() {
        r_.setContext(section(24));
        // Read only to move past it; the writer always puts 1 here.
        r_.readInt();  // always 1
        m_.options.qualityMode = ModeFromNumber<QualityMode>(r_.readInt());
        m_.options.progressMode = ModeFromNumber<ProgressMode>(r_.readInt());
        m_.options.concentrateMode = ModeFromNumber<ConcentrateMode>(r_.readInt());
        m_.options.hiddenOption = r_.readInt();
        m_.options.amPmConsecutiveMode = ModeFromNumber<AmPmMode>(r_.readInt());
        m_.backupFolder = r_.readText();
        m_.templateFolder = r_.readText();
    }

    void readCourseLimits() {
        for (const bool perDay : {true, false}) {
            const int n = readCount(perDay ? 25 : 26, 10);
            // Indexes start at 0, so an index equal to size is skipped. Per-day limits have
            // kMaxDays slots and per-period limits kMaxPeriods.
            const int size = perDay ? kMaxDays : kMaxPeriods;
            for (int i = 0; i < n; ++i) {
                const std::string className = r_.readText();
                const std::string course = r_.readText();
                const int index = r_.readInt();
                const int value = r_.readInt();
                CourseHours* e = findEntry(className, course);
                if (!e || !inRange(index, 0, size - 1)) continue;
                (perDay ? e->maxPerDay[index] : e->maxPerPeriod[index]) = value;
                // The value is not range-checked; each kept limit is also remembered in
                // stored_.limits.
                stored_.limits.push_back({e, perDay, index, value});
            }
        }
    }

    void readTeacherLimits() {
        for (const bool perDay : {true, false}) {
            const int n = readCount(perDay ? 27 : 28, 9);
            const int size = perDay ? kMaxDays : kMaxPeriods;
            const int maxValue = perDay ? kMaxTeacherDayLimit : kMaxTeacherPeriodLimit;
            for (int i = 0; i < n; ++i) {
                const std::string name = r_.readText();
                const int index = r_.readInt();
                const int value = r_.readInt();
                Teacher* t = m_.FindTeacher(name);
                // Only the upper bound is checked: a per-day value of 16 is skipped, while 15 or a
                // negative value is kept.
                if (!t || !inRange(index, 0, size - 1) || value > maxValue) continue;
                (perDay ? t->maxPerDay[index] : t->maxPerPeriod[index]) = value;
            }
        }
    }

    void readSyncGroups() {
        const int n = readCount(29, 9);
        for (int i = 0; i < n; ++i) {
            const int row = r_.readInt();
            const int col = r_.readInt();
            std::string text = r_.readText();
            // Empty texts are not stored, but they still count in n.
            if (inRange(row, 1, SyncGroupTable::kMaxRowsInUse) && inRange(col, 1, kSyncColumns) && !text.empty())
                m_.syncGroups.at(row, col) = std::move(text);
        }
        // The row count comes from the record count, not from the rows seen. For example, 25
        // records give 2 rows, and a result above the table's limit is clamped.
        m_.syncGroups.setRowCount(std::min(n / kSyncColumns, SyncGroupTable::kMaxRowsInUse));
    }

    void readExtraHours(int sectionNo, int& periods, const char* what, float CourseHours::*hours) {
        r_.setContext(section(sectionNo));
        // Matches the constant 1 the writer puts before each of the two sections.
        r_.readInt();  // always 1
        periods = r_.readInt();
        checkCalendarValue(what, periods, 0, kMaxUsablePeriods);
        // The extra period count is checked before its records. Hours at or below 0, or above
        // kMaxExtraHours, are skipped.
        const int n = readCount(sectionNo, 6);
        for (int i = 0; i < n; ++i) {
            const std::string className = r_.readText();
            const std::string course = r_.readText();
            const float h = r_.readFloat();
            CourseHours* e = findEntry(className, course);
            if (e && h > 0 && h <= kMaxExtraHours) e->*hours = h;
        }
    }

    void readEveningAndEarlyHours() {
        SchoolInfo& info = m_.info;
        readExtraHours(30, info.eveningPeriods, "晚自习节数", &CourseHours::eveningHours);
        readExtraHours(31, info.earlyPeriods, "早读节数", &CourseHours::earlyHours);
        // The section 2 value is replaced by the sum of the four parts. For example, 1 early, 4
        // morning, 3 afternoon and 2 evening periods give 10, which must still lie in 1 to
        // kMaxUsablePeriods.
        info.periodsPerDay = info.earlyPeriods + info.morningPeriods + info.afternoonPeriods + info.eveningPeriods;
        checkCalendarValue("每天上课节数（早读、上午、下午与晚自习之和）", info.periodsPerDay, 1, kMaxUsablePeriods);
    }

    SchoolModel& m_;
    ByteReader r_;
    TextCodec& codec_;
    bool withRenames_;
    StoredSettings& stored_;
};

}  // namespace

ArchiveResult ReadProjectBytes(SchoolModel& model, std::string_view bytes, bool withRenames, StoredSettings& stored) {
    ArchiveResult result;
    // Both outputs are cleared first, so nothing from an earlier project survives, even for empty
    // input.
    model.clear();
    stored = {};
    // Empty input returns only a reason, without setting ok.
    if (bytes.empty()) {
        result.reason = "文件是空的，不是排课项目文件";
        return result;
    }
    try {
        // A fresh codec for each read, shared by the reader and the appended parts.
        TextCodec codec;
        ArchiveReader(model, bytes, codec, withRenames, stored).run();
        result.ok = true;
    } catch (const CorruptFile& e) {
        // On damage the partly read model is cleared again, so the caller gets either a complete
        // project or an empty one with a reason. Any other exception passes through without this
        // clearing.
        model.clear();
        stored = {};
        result.reason = e.what();
    }
    return result;
}

}  // namespace kestrin
