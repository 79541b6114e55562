// Writing the project file, section by section.
#include "persist/appended_parts.h"
#include "persist/byte_stream.h"
#include "persist/project_archive.h"

#include "model/cell_text.h"

#include <algorithm>

namespace kestrin {

namespace {

// Visits every class entry: classes in list order, main then minor entries.
template <typename F>
void forEachClassEntry(const SchoolModel& m, F&& f) {
    // The reader finds entries by class and course name, but every entry section here uses this
    // same walk, so counts and records come out in one order.
    for (const auto& c : m.classes) c.forEachEntry([&](const CourseHours& e) { f(c, e); });
}

// Uses the same walk as the writing loops. A section's count stays equal to the records it writes
// only while both use the same condition; any mismatch would shift every later section for the
// reader.
template <typename F>
int countClassEntries(const SchoolModel& m, F&& pred) {
    int n = 0;
    forEachClassEntry(m, [&](const SchoolClass& c, const CourseHours& e) { n += pred(c, e) ? 1 : 0; });
    return n;
}

// Writes the sections in the order ArchiveReader::run reads them, each as a count followed by its
// records. The renames section is always written, so its files must be read with withRenames set.
class ArchiveWriter {
public:
    ArchiveWriter(const SchoolModel& model, TextCodec& codec) : m_(model), codec_(codec), w_(codec) {}

    std::string run() {
        // The reader accepts only versions of 1 or more.
        w_.writeInt(kArchiveVersion);
        writeCalendar();
        writeGrades();
        writeRenames();
        writeDayPeriods();
        writeCatalogues();
        writeClassEntries();
        writeTeachers();
        writeAssignments();
        writeExclusions();
        writeConsecutive();
        writeMergedGroups();
        writeBlockedSlots();
        writeSlotQualities();
        writeDayTexts();
        writeTimetables();
        writePending();
        writeRooms();
        writeOptions();
        writeLimits();
        writeSyncGroups();
        writeEveningAndEarlyHours();
        // The appended parts go after the last regular section, where the reader looks for them
        // after section 31.
        WriteAppendedParts(w_, codec_, m_);
        return w_.take();
    }

private:
    const SchoolInfo& info() const { return m_.info; }
    // The calendar clamped into the grid ranges. Only slot qualities and fixed lessons are limited
    // by it, so a 0-day calendar writes none of those records.
    int lastDay() const { return std::clamp(info().daysPerWeek, 0, kMaxDays); }
    int lastPeriod() const { return std::clamp(info().periodsPerDay, 0, kMaxUsablePeriods); }

    void writeCalendar() {
        w_.writeInt(info().daysPerWeek);
        // Written as held, but on reading it is replaced by the sum of early, morning, afternoon
        // and evening periods.
        w_.writeInt(info().periodsPerDay);
        w_.writeInt(info().morningPeriods);
        w_.writeInt(info().afternoonPeriods);
    }

    void writeGrades() {
        w_.writeInt(static_cast<int>(m_.grades.size()));
        for (const auto& g : m_.grades) {
            w_.writeText(g.name);
            w_.writeInt(g.classCount);
        }
    }

    // Only records in which ContainsAfterFirst finds a colon are written, in class order.
    static bool isRenamed(const SchoolClass& c) { return ContainsAfterFirst(c.renameRecord, ":"); }

    void writeRenames() {
        int n = 0;
        for (const auto& c : m_.classes) n += isRenamed(c) ? 1 : 0;
        w_.writeInt(n);
        for (const auto& c : m_.classes)
            if (isRenamed(c)) w_.writeText(c.renameRecord);
    }

    // The grade's own count of periods on a day (an old data folder may give
    // a grade a short day); a day without one gets the school's calendar.
    int dayPeriodsOf(const Grade& g, int day) const {
        const int own = g.dayPeriods[day];
        if (own >= 1 && own <= kMaxPeriods) return own;
        // With a five-day week, day 6 without its own count gives 0, which the reader does not
        // store, while day 3 gets periodsPerDay.
        return day > info().daysPerWeek ? 0 : info().periodsPerDay;
    }

    void writeDayPeriods() {
        // Exactly kMaxDays records per grade, for days 1 to kMaxDays, however long the week is.
        w_.writeInt(static_cast<int>(m_.grades.size()) * kMaxDays);
        for (const auto& g : m_.grades)
            for (int d = 1; d <= kMaxDays; ++d) {
                w_.writeText(g.name);
                w_.writeInt(d);
                w_.writeInt(dayPeriodsOf(g, d));
            }
    }

    void writeCourseRecord(const std::string& owner, const CourseHours& e) {
        w_.writeText(owner);
        w_.writeText(e.course);
        // Stored as 1 or 0; the reader files only 1 as main.
        w_.writeInt(e.isMain ? 1 : 0);
        w_.writeFloat(e.weeklyHours);
        w_.writeInt(e.capacity);
    }

    void writeCatalogues() {
        int n = 0;
        for (const auto& g : m_.grades) n += static_cast<int>(g.courses.size());
        w_.writeInt(n);
        for (const auto& g : m_.grades)
            for (const auto& e : g.courses) writeCourseRecord(g.name, e);
    }

    void writeClassEntries() {
        // Every entry is written, with a class's main entries before its minor ones.
        w_.writeInt(countClassEntries(m_, [](auto&, auto&) { return true; }));
        forEachClassEntry(m_, [&](const SchoolClass& c, const CourseHours& e) { writeCourseRecord(c.name, e); });
    }

    void writeTeachers() {
        w_.writeInt(static_cast<int>(m_.teachers.size()));
        for (const auto& t : m_.teachers) {
            w_.writeText(t.name);
            w_.writeInt(t.locked ? 1 : 0);
            w_.writeText(t.group);
        }
    }

    void writeAssignments() {
        // Same count and order as section 7; empty teacher names are written as they are.
        w_.writeInt(countClassEntries(m_, [](auto&, auto&) { return true; }));
        forEachClassEntry(m_, [&](const SchoolClass& c, const CourseHours& e) {
            w_.writeText(c.name);
            w_.writeText(e.course);
            w_.writeText(e.teacher);
        });
    }

    void writeExclusions() {
        int n = 0;
        // Teachers without an excluded teacher are left out of both the count and the records.
        for (const auto& t : m_.teachers) n += t.excludedTeacher.empty() ? 0 : 1;
        w_.writeInt(n);
        for (const auto& t : m_.teachers)
            if (!t.excludedTeacher.empty()) {
                w_.writeText(t.excludedTeacher);
                w_.writeText(t.name);
            }
    }

    void writeConsecutive() {
        // Only entries with a positive consecutive value are counted and written.
        w_.writeInt(countClassEntries(m_, [](auto&, const CourseHours& e) { return e.consecutive > 0; }));
        forEachClassEntry(m_, [&](const SchoolClass& c, const CourseHours& e) {
            if (e.consecutive <= 0) return;
            w_.writeText(c.name);
            w_.writeText(e.course);
            w_.writeInt(e.consecutive);
        });
    }

    void writeMergedGroups() {
        // Clamped to the table limit because the reader treats a larger row count as damage.
        const int rows = std::clamp(m_.mergedGroups.rowCount(), 0, MergedGroupTable::kMaxRowsInUse);
        w_.writeInt(rows);
        for (int r = 1; r <= rows; ++r)
            for (int col = 0; col <= 6; ++col) w_.writeText(m_.mergedGroups.at(r, col));
    }

    template <typename List>
    void writeBlocked(const List& list) {
        // Blocked slots cover the full grid, not just the calendar, so blocks outside a shortened
        // week are kept.
        int n = 0;
        for (const auto& x : list)
            for (int d = 1; d <= kMaxDays; ++d)
                for (int p = 1; p <= kMaxUsablePeriods; ++p) n += x.slotState.at(d, p) == kSlotBlocked ? 1 : 0;
        w_.writeInt(n);
        for (const auto& x : list)
            for (int d = 1; d <= kMaxDays; ++d)
                for (int p = 1; p <= kMaxUsablePeriods; ++p)
                    if (x.slotState.at(d, p) == kSlotBlocked) {
                        w_.writeText(x.name);
                        w_.writeInt(d);
                        w_.writeInt(p);
                    }
    }

    void writeBlockedSlots() {
        writeBlocked(m_.classes);
        writeBlocked(m_.teachers);
    }

    void writeSlotQualities() {
        // Both the counting pass and the writing pass use this walk, so the count matches the
        // records. Only slots inside the clamped calendar whose quality is not kQualityNotSet are
        // written.
        auto eachSet = [&](auto&& f) {
            forEachClassEntry(m_, [&](const SchoolClass& c, const CourseHours& e) {
                for (int d = 1; d <= lastDay(); ++d)
                    for (int p = 1; p <= lastPeriod(); ++p)
                        if (e.slotQuality.at(d, p) != kQualityNotSet) f(c, e, d, p);
            });
        };
        int n = 0;
        eachSet([&](auto&, auto&, int, int) { ++n; });
        w_.writeInt(n);
        eachSet([&](const SchoolClass& c, const CourseHours& e, int d, int p) {
            w_.writeText(c.name);
            w_.writeText(e.course);
            w_.writeInt(d);
            w_.writeInt(p);
            // Only slotQuality is written; the reader sets both quality and grade from it.
            w_.writeInt(e.slotQuality.at(d, p));
        });
    }

    void writeDayTexts() {
        int n = 0;
        for (const auto& g : m_.grades)
            for (const auto& e : g.courses)
                for (int d = 1; d <= kMaxDays; ++d) n += e.dayTexts[d].empty() ? 0 : 1;
        w_.writeInt(n);
        for (const auto& g : m_.grades)
            for (const auto& e : g.courses)
                for (int d = 1; d <= kMaxDays; ++d)
                    if (!e.dayTexts[d].empty()) {
                        w_.writeText(g.name);
                        w_.writeText(e.course);
                        w_.writeInt(d);
                        w_.writeText(e.dayTexts[d]);
                    }
    }

    // Non-empty cells of `grid(x)` for every record x, days 1..days, periods 1..periods.
    template <typename List, typename Grid>
    void writeCells(const List& list, Grid grid, int days, int periods) {
        int n = 0;
        for (const auto& x : list)
            for (int d = 1; d <= days; ++d)
                for (int p = 1; p <= periods; ++p) n += grid(x).at(d, p).empty() ? 0 : 1;
        w_.writeInt(n);
        for (const auto& x : list)
            for (int d = 1; d <= days; ++d)
                for (int p = 1; p <= periods; ++p) {
                    const std::string& text = grid(x).at(d, p);
                    if (text.empty()) continue;
                    w_.writeText(x.name);
                    w_.writeInt(d);
                    w_.writeInt(p);
                    w_.writeText(text);
                }
    }

    void writeTimetables() {
        // Three sections in reader order: fixed lessons limited to the calendar, then the teacher
        // timetables and the class timetables over the whole grid.
        writeCells(
            m_.classes, [](const SchoolClass& c) -> const TextGrid& { return c.fixedLessons; }, lastDay(),
            lastPeriod());
        writeCells(
            m_.teachers, [](const Teacher& t) -> const TextGrid& { return t.timetable; }, kMaxDays, kMaxUsablePeriods);
        writeCells(
            m_.classes, [](const SchoolClass& c) -> const TextGrid& { return c.timetable; }, kMaxDays,
            kMaxUsablePeriods);
    }

    void writePending() {
        int n = 0;
        for (const auto& c : m_.classes)
            for (int i = 1; i <= kPendingSlots; ++i) n += c.pending[i].empty() ? 0 : 1;
        w_.writeInt(n);
        for (const auto& c : m_.classes)
            for (int i = 1; i <= kPendingSlots; ++i)
                if (!c.pending[i].empty()) {
                    w_.writeText(c.name);
                    w_.writeInt(i);
                    w_.writeText(c.pending[i]);
                }
    }

    void writeRooms() {
        w_.writeInt(static_cast<int>(m_.rooms.size()));
        for (const auto& r : m_.rooms) {
            w_.writeText(r.name);
            w_.writeInt(r.capacity);
        }
        // member points to one of PublicRoom's name lists: classes go to section 22 and courses to
        // section 23.
        auto writeBindings = [&](auto member) {
            int n = 0;
            for (const auto& r : m_.rooms) n += static_cast<int>((r.*member).size());
            w_.writeInt(n);
            for (const auto& r : m_.rooms)
                for (const auto& name : r.*member) {
                    w_.writeText(r.name);
                    w_.writeText(name);
                }
        };
        writeBindings(&PublicRoom::classes);
        writeBindings(&PublicRoom::courses);
    }

    void writeOptions() {
        // A constant the reader skips.
        w_.writeInt(1);
        w_.writeInt(StoredNumber(m_.options.qualityMode));
        w_.writeInt(StoredNumber(m_.options.progressMode));
        w_.writeInt(StoredNumber(m_.options.concentrateMode));
        w_.writeInt(m_.options.hiddenOption);
        w_.writeInt(StoredNumber(m_.options.amPmConsecutiveMode));
        w_.writeText(m_.backupFolder);
        w_.writeText(m_.templateFolder);
    }

    void writeLimits() {
        const int entries = countClassEntries(m_, [](auto&, auto&) { return true; });
        // Every entry writes all its per-day limits, set or not, at indexes 0 to kMaxDays - 1, so
        // 3 entries give 3 × kMaxDays records.
        w_.writeInt(entries * kMaxDays);
        forEachClassEntry(m_, [&](const SchoolClass& c, const CourseHours& e) {
            for (int i = 0; i < kMaxDays; ++i) {
                w_.writeText(c.name);
                w_.writeText(e.course);
                w_.writeInt(i);
                w_.writeInt(e.maxPerDay[i]);
            }
        });
        w_.writeInt(entries * kMaxPeriods);
        forEachClassEntry(m_, [&](const SchoolClass& c, const CourseHours& e) {
            for (int i = 0; i < kMaxPeriods; ++i) {
                w_.writeText(c.name);
                w_.writeText(e.course);
                w_.writeInt(i);
                w_.writeInt(e.maxPerPeriod[i]);
            }
        });
        const int teachers = static_cast<int>(m_.teachers.size());
        // Teacher limits follow the same pattern, per day and then per period, for sections 27 and
        // 28.
        w_.writeInt(teachers * kMaxDays);
        for (const auto& t : m_.teachers)
            for (int i = 0; i < kMaxDays; ++i) {
                w_.writeText(t.name);
                w_.writeInt(i);
                w_.writeInt(t.maxPerDay[i]);
            }
        w_.writeInt(teachers * kMaxPeriods);
        for (const auto& t : m_.teachers)
            for (int i = 0; i < kMaxPeriods; ++i) {
                w_.writeText(t.name);
                w_.writeInt(i);
                w_.writeInt(t.maxPerPeriod[i]);
            }
    }

    void writeSyncGroups() {
        const int rows = std::clamp(m_.syncGroups.rowCount(), 0, SyncGroupTable::kMaxRowsInUse);
        // Every cell of every row is written, empty ones too, so the reader can recover the row
        // count by dividing the record count by 10.
        w_.writeInt(rows * 10);
        for (int r = 1; r <= rows; ++r)
            for (int col = 1; col <= 10; ++col) {
                w_.writeInt(r);
                w_.writeInt(col);
                w_.writeText(m_.syncGroups.at(r, col));
            }
    }

    void writeExtraHours(int periods, float CourseHours::*hours) {
        // A constant the reader skips, followed by the period count.
        w_.writeInt(1);
        w_.writeInt(periods);
        // Only entries with hours above 0 are counted and written.
        w_.writeInt(countClassEntries(m_, [&](auto&, const CourseHours& e) { return e.*hours > 0; }));
        forEachClassEntry(m_, [&](const SchoolClass& c, const CourseHours& e) {
            if (!(e.*hours > 0)) return;
            w_.writeText(c.name);
            w_.writeText(e.course);
            w_.writeFloat(e.*hours);
        });
    }

    void writeEveningAndEarlyHours() {
        writeExtraHours(info().eveningPeriods, &CourseHours::eveningHours);
        writeExtraHours(info().earlyPeriods, &CourseHours::earlyHours);
    }

    const SchoolModel& m_;
    TextCodec& codec_;
    ByteWriter w_;
};

}  // namespace

std::string EncodeProject(const SchoolModel& model) {
    // A fresh codec for each write, shared by the writer and the appended parts.
    TextCodec codec;
    return ArchiveWriter(model, codec).run();
}

}  // namespace kestrin
