#include "persist/legacy_timetables.h"

#include "model/cell_text.h"
#include "persist/legacy_data.h"
#include "persist/legacy_records.h"

namespace kestrin {

namespace {

// The timetable files share one shape: a name, a day, a period and a text.
struct CellRecord {
    std::string name;
    int day = 0, period = 0;
    std::string text;
};

template <typename F>
int eachCell(const std::filesystem::path& file, F&& f) {
    const auto records = LegacyFile::Open(file, 172);
    if (!records) return 0;
    TextCodec codec;
    records->forEach(codec, [&](const LegacyRecord& r) {
        CellRecord cell{r.text(0, 36), r.integer(36), r.integer(40), r.text(44, 128)};
        if (IsValidSlot(cell.day, cell.period) && !cell.text.empty()) f(cell);
    });
    return 1;
}

// The course parts of a class cell: both halves of an odd/even pair, else
// the part after ":" (the whole text without one).
template <typename F>
void forEachCourse(std::string_view text, F&& f) {
    PairParts pair;
    if (IsOddEvenCourse(text) && SplitPairCell(text, pair)) {
        f(pair.course1);
        f(pair.course2);
        return;
    }
    const CellParts parts = SplitCell(text);
    f(parts.hasColon ? parts.tail : text);
}

// The named teacher, created when new unless the list is full.
Teacher* teacherNamed(SchoolModel& m, std::string_view name) {
    if (Teacher* t = m.FindTeacher(name)) return t;
    return m.teachers.size() < kMaxLegacyTeachers ? m.FindOrCreateTeacher(name) : nullptr;
}

// A lesson that has entered a class cell raises the placed count of its
// entry for the segment of the period, never beyond the entry's hours.
void countLesson(const SchoolInfo& info, SchoolClass& c, int period, std::string_view text) {
    forEachCourse(text, [&](std::string_view course) {
        CourseHours* e = FindCourseHours(c, course);
        if (!e) return;
        if (info.isEarlyPeriod(period)) {
            if (e->earlyPlaced < e->earlyHours) e->earlyPlaced += 1;
        } else if (info.isEveningPeriod(period)) {
            if (e->eveningPlaced < e->eveningHours) e->eveningPlaced += 1;
        } else if (e->placed < e->weeklyHours) {
            e->placed += 1;
        }
    });
}

// A fixed lesson takes its class slot and its teacher's slot for good.
void placeFixedLesson(SchoolModel& m, SchoolClass& c, int day, int period, const std::string& text) {
    // A lesson already read from the class timetable is counted there.
    const bool counted = c.timetable.at(day, period) == text;
    if (!counted) c.timetable.put(day, period, text);
    c.fixedLessons.put(day, period, text);
    c.slotState.at(day, period) = kSlotFixed;

    auto pin = [&](std::string_view teacherName, std::string cell) {
        Teacher* t = teacherNamed(m, teacherName);
        if (!t) return;
        t->timetable.put(day, period, std::move(cell));
        t->slotState.at(day, period) = kSlotFixed;
    };
    PairParts pair;
    if (IsOddEvenCourse(text) && SplitPairCell(text, pair)) {
        const std::string odd(pair.course1), even(pair.course2);
        if (pair.teacher1 == pair.teacher2) {
            pin(pair.teacher1, c.name + "-" + odd + ":" + c.name + "-" + even);
        } else {
            pin(pair.teacher1, c.name + ":" + odd);
            pin(pair.teacher2, c.name + ":" + even);
        }
    } else {
        const CellParts parts = SplitCell(text);
        if (parts.hasColon) pin(parts.head, c.name + ":" + std::string(parts.tail));
    }
    if (!counted)
        forEachCourse(text, [&](std::string_view course) {
            if (CourseHours* e = FindCourseHours(c, course)) e->placed += 1;
        });
}

}  // namespace

int ReadLegacyFixedLessons(SchoolModel& model, const std::filesystem::path& folder) {
    return eachCell(folder / legacy::kHandArrTab, [&](const CellRecord& r) {
        if (SchoolClass* c = model.FindClass(r.name)) placeFixedLesson(model, *c, r.day, r.period, r.text);
    });
}

int ReadLegacyClassTimetables(SchoolModel& model, const std::filesystem::path& folder) {
    const int opened = eachCell(folder / legacy::kClsTab, [&](const CellRecord& r) {
        SchoolClass* c = model.FindClass(r.name);
        if (!c || c->timetable.at(r.day, r.period) == r.text) return;
        c->timetable.put(r.day, r.period, r.text);
        if (c->fixedLessons.at(r.day, r.period).empty()) countLesson(model.info, *c, r.period, r.text);
    });
    if (opened) ReadLegacyPending(model, folder);
    return opened;
}

int ReadLegacyTeacherTimetables(SchoolModel& model, const std::filesystem::path& folder) {
    return eachCell(folder / legacy::kTcTab, [&](const CellRecord& r) {
        if (Teacher* t = teacherNamed(model, r.name)) t->timetable.put(r.day, r.period, r.text);
    });
}

int ReadLegacyPending(SchoolModel& model, const std::filesystem::path& folder) {
    const auto records = LegacyFile::Open(folder / legacy::kBufferTab, 168);
    if (!records) return 0;
    TextCodec codec;
    records->forEach(codec, [&](const LegacyRecord& r) {
        const int slot = r.integer(0);
        SchoolClass* c = model.FindClass(r.text(4, 36));
        if (c && slot >= 1 && slot <= kPendingSlots) c->pending[slot] = r.text(40, 128);
    });
    return 1;
}

int ReadLegacyFolder(SchoolModel& model, const std::filesystem::path& folder) {
    if (!ReadLegacyData(model, folder)) return 0;
    ReadLegacyClassTimetables(model, folder);
    ReadLegacyTeacherTimetables(model, folder);
    ReadLegacyFixedLessons(model, folder);
    return 1;
}

}  // namespace kestrin
