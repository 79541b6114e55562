#include "persist/legacy_timetables.h"

#include "model/cell_text.h"
#include "model/lesson_text_ops.h"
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
Result eachCell(const std::filesystem::path& file, F&& f) {
    const auto records = LegacyFile::Open(file, 172);
    if (!records) return Result::Fail(UnreadableLegacyFileText(file));
    TextCodec codec;
    records->forEach(codec, [&](const LegacyRecord& r) {
        CellRecord cell{r.text(0, 36), r.integer(36), r.integer(40), r.text(44, 128)};
        if (IsValidSlot(cell.day, cell.period) && !cell.text.empty()) f(cell);
    });
    return Result::Ok();
}

// The named teacher, created when new unless the list is full.
Teacher* teacherNamed(SchoolModel& m, std::string_view name) {
    if (Teacher* t = m.FindTeacher(name)) return t;
    return m.teachers.size() < kMaxLegacyTeachers ? m.FindOrCreateTeacher(name) : nullptr;
}

// A fixed lesson takes its class slot and its teacher's slot for good; a
// lesson already read from the class timetable was counted there.
void placeFixedLesson(SchoolModel& m, SchoolClass& c, int day, int period, const std::string& text) {
    const bool counted =
        PinFixedLesson(c, day, period, text, [&m](std::string_view name) { return teacherNamed(m, name); });
    if (!counted)
        ForEachLessonCourse(text, [&](std::string_view course) {
            if (CourseHours* e = FindCourseHours(c, course)) e->placed += 1;
        });
}

}  // namespace

Result ReadLegacyFixedLessons(SchoolModel& model, const std::filesystem::path& folder) {
    return eachCell(folder / legacy::kHandArrTab, [&](const CellRecord& r) {
        if (SchoolClass* c = model.FindClass(r.name)) placeFixedLesson(model, *c, r.day, r.period, r.text);
    });
}

Result ReadLegacyClassTimetables(SchoolModel& model, const std::filesystem::path& folder) {
    Result opened = eachCell(folder / legacy::kClsTab, [&](const CellRecord& r) {
        SchoolClass* c = model.FindClass(r.name);
        if (!c || c->timetable.at(r.day, r.period) == r.text) return;
        c->timetable.put(r.day, r.period, r.text);
        if (c->fixedLessons.at(r.day, r.period).empty()) CountPlacedLesson(model.info, *c, r.period, r.text);
    });
    if (opened) (void)ReadLegacyPending(model, folder);  // a folder without pending lessons has none
    return opened;
}

Result ReadLegacyTeacherTimetables(SchoolModel& model, const std::filesystem::path& folder) {
    return eachCell(folder / legacy::kTcTab, [&](const CellRecord& r) {
        if (Teacher* t = teacherNamed(model, r.name)) t->timetable.put(r.day, r.period, r.text);
    });
}

Result ReadLegacyPending(SchoolModel& model, const std::filesystem::path& folder) {
    const auto records = LegacyFile::Open(folder / legacy::kBufferTab, 168);
    if (!records) return Result::Fail(UnreadableLegacyFileText(folder / legacy::kBufferTab));
    TextCodec codec;
    records->forEach(codec, [&](const LegacyRecord& r) {
        const int slot = r.integer(0);
        SchoolClass* c = model.FindClass(r.text(4, 36));
        if (c && slot >= 1 && slot <= kPendingSlots) c->pending[slot] = r.text(40, 128);
    });
    return Result::Ok();
}

Result ReadLegacyFolder(SchoolModel& model, const std::filesystem::path& folder) {
    if (Result data = ReadLegacyData(model, folder); !data) return data;
    // A folder saved before any timetable was made has none of these files.
    (void)ReadLegacyClassTimetables(model, folder);
    (void)ReadLegacyTeacherTimetables(model, folder);
    (void)ReadLegacyFixedLessons(model, folder);
    return Result::Ok();
}

}  // namespace kestrin
