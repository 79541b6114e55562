/*
 * Records what an edit changed in the declared sections of the school model, then checks and
 * writes either side back for undo and redo. A SectionCapture copies only the declared sections
 * before the edit; diff compares them with the model afterwards and moves the old values into a
 * SectionChanges. That capture is used up: call diff on it once. SectionChanges::refusal checks
 * that the model still holds the side a step starts from. SectionChanges::restore writes that side
 * back and should only run after refusal has found nothing, and flags tells the views what the
 * step touched.
 */
#include "editing/model_sections.h"

#include "common/text_format.h"

namespace kestrin {

namespace {

// Picks the before or the after value of a whole-value change.
template <typename T>
const T& sideOf(const ValueChange<T>& c, ChangeSide side) {
    return side == ChangeSide::After ? c.after : c.before;
}

// The same choice for one changed record of a list. The template argument must be given, since T
// cannot be deduced through the nested Record type.
template <typename T>
const T& sideOf(const typename ListChange<T>::Record& r, ChangeSide side) {
    return side == ChangeSide::After ? r.after : r.before;
}

// Only meaningful when the change was recorded whole; the optional is dereferenced without a
// check.
template <typename T>
const RecordList<T>& wholeOf(const ListChange<T>& c, ChangeSide side) {
    return side == ChangeSide::After ? *c.wholeAfter : *c.wholeBefore;
}

// Whether the two lists hold records of the same names in the same order.
template <typename T>
bool sameNames(const RecordList<T>& a, const RecordList<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name) return false;
    return true;
}

// The change of a list, or nothing when it stayed as it was.
template <typename T>
std::optional<ListChange<T>> listChange(RecordList<T>& before, const RecordList<T>& after) {
    if (before == after) return std::nullopt;
    ListChange<T> out;
    if (sameNames(before, after)) {
        for (std::size_t i = 0; i < after.size(); ++i)
            if (!(before[i] == after[i])) out.records.push_back({i, std::move(before[i]), after[i]});
    } else {
        out.wholeBefore = std::move(before);
        out.wholeAfter = after;
    }
    return out;
}

template <typename T>
std::optional<ValueChange<T>> valueChange(T& before, const T& after) {
    // Moves the old value out on a change; if nothing changed, returns nothing and keeps the
    // value.
    if (before == after) return std::nullopt;
    return ValueChange<T>{std::move(before), after};
}

// The name of the first record that no longer holds the side; "" for the
// whole list, nothing when every record holds it.
template <typename T>
std::optional<std::string> listRefusal(const RecordList<T>& now, const ListChange<T>& c, ChangeSide side) {
    // A whole-list change only passes if the entire list equals the side. The empty name makes
    // namedReason use the list's general message.
    if (c.wholeBefore) {
        if (now == wholeOf(c, side)) return std::nullopt;
        return std::string();
    }
    for (const auto& r : c.records)
        if (r.index >= now.size() || !(now[r.index] == sideOf<T>(r, side))) return sideOf<T>(r, side).name;
    return std::nullopt;
}

template <typename T>
void restoreList(RecordList<T>& now, const ListChange<T>& c, ChangeSide side) {
    if (c.wholeBefore) {
        now = wholeOf(c, side);
        return;
    }
    // Relies on refusal having passed first: the index is not range-checked here.
    for (const auto& r : c.records) now[r.index] = sideOf<T>(r, side);  // same name: the record keeps its address
}

// A list's reason, named by its record when one is known.
std::string namedReason(const char* whole, const char* record, const std::string& name) {
    // An empty name, whether from a whole-list refusal or an unnamed record, falls back to the
    // general message.
    return name.empty() ? std::string(whole) : Format(record, name.c_str());
}

template <typename T>
void addNames(const ListChange<T>& c, std::set<std::string>& out) {
    // The after name equals the before name, because per-record changes only arise when names
    // stayed the same. A whole-list change has no records and adds nothing.
    for (const auto& r : c.records) out.insert(r.after.name);
}

}  // namespace

bool SectionChanges::empty() const {
    return !info_ && !grades_ && !classes_ && !teachers_ && !rooms_ && !merged_ && !sync_ && !options_ && !folders_ &&
           !electives_;
}

// Sections are checked in a fixed order, and only the first one that no longer matches is
// reported.
std::optional<std::string> SectionChanges::refusal(const SchoolModel& m, ChangeSide side) const {
    if (info_ && !(m.info == sideOf(*info_, side))) return std::string("学校的作息设置后来又修改过");
    if (grades_)
        if (auto n = listRefusal(m.grades, *grades_, side))
            return namedReason("年级设置后来又修改过", "年级：%s的设置后来又修改过", *n);
    if (classes_)
        if (auto n = listRefusal(m.classes, *classes_, side))
            return namedReason("班级名单后来又修改过", "班级：%s后来又修改过", *n);
    if (teachers_)
        if (auto n = listRefusal(m.teachers, *teachers_, side))
            return namedReason("教师名单后来又修改过", "教师：%s后来又修改过", *n);
    if (rooms_)
        if (auto n = listRefusal(m.rooms, *rooms_, side))
            return namedReason("公共教室设置后来又修改过", "公共教室：%s的设置后来又修改过", *n);
    if (merged_ && !(m.mergedGroups == sideOf(*merged_, side))) return std::string("合班设置后来又修改过");
    if (sync_ && !(m.syncGroups == sideOf(*sync_, side))) return std::string("同步课程设置后来又修改过");
    if (options_ && !(m.options == sideOf(*options_, side))) return std::string("排课选项后来又修改过");
    if (folders_ && !(FolderValues{m.backupFolder, m.templateFolder} == sideOf(*folders_, side)))
        return std::string("文件夹设置后来又修改过");
    if (electives_ && !(m.electives == sideOf(*electives_, side))) return std::string("选班排课数据后来又修改过");
    return std::nullopt;
}

void SectionChanges::restore(SchoolModel& m, ChangeSide side) const {
    if (info_) m.info = sideOf(*info_, side);
    if (grades_) restoreList(m.grades, *grades_, side);
    if (classes_) restoreList(m.classes, *classes_, side);
    if (teachers_) restoreList(m.teachers, *teachers_, side);
    if (rooms_) restoreList(m.rooms, *rooms_, side);
    if (merged_) m.mergedGroups = sideOf(*merged_, side);
    if (sync_) m.syncGroups = sideOf(*sync_, side);
    if (options_) m.options = sideOf(*options_, side);
    if (folders_) {
        m.backupFolder = sideOf(*folders_, side).backupFolder;
        m.templateFolder = sideOf(*folders_, side).templateFolder;
    }
    if (electives_) m.electives = sideOf(*electives_, side);
}

ChangeFlags SectionChanges::flags() const {
    ChangeFlags f;
    // A calendar change sets the four flags that follow the two name sets and names no class or
    // teacher.
    if (info_) f |= ChangeFlags{{}, {}, true, true, true, true, false};
    if (grades_) {
        f.entries = f.conditions = true;
        // A grade list that was replaced whole also changes the names shown.
        f.names |= grades_->wholeBefore.has_value();
    }
    // If either the class list or the teacher list was replaced whole, every timetable and every
    // name may have changed.
    for (const bool whole : {classes_ && classes_->wholeBefore, teachers_ && teachers_->wholeBefore})
        if (whole) f.names = f.allTimetables = f.entries = true;
    if (classes_) {
        f.entries = f.conditions = true;
        addNames(*classes_, f.classes);
    }
    if (teachers_) {
        f.entries = f.conditions = true;
        addNames(*teachers_, f.teachers);
    }
    if (rooms_ || merged_ || sync_) f.conditions = true;
    if (options_ || folders_) f.options = true;
    if (electives_) f.electives = true;
    return f;
}

// Only the declared sections are copied; every other part of before_ stays default and is never
// compared.
SectionCapture::SectionCapture(const SchoolModel& m, SectionSet sections) : sections_(sections) {
    if (sections.has(ModelSection::Info)) before_.info = m.info;
    if (sections.has(ModelSection::Grades)) before_.grades = m.grades;
    if (sections.has(ModelSection::Classes)) before_.classes = m.classes;
    if (sections.has(ModelSection::Teachers)) before_.teachers = m.teachers;
    if (sections.has(ModelSection::Rooms)) before_.rooms = m.rooms;
    if (sections.has(ModelSection::MergedGroups)) before_.mergedGroups = m.mergedGroups;
    if (sections.has(ModelSection::SyncGroups)) before_.syncGroups = m.syncGroups;
    if (sections.has(ModelSection::Options)) before_.options = m.options;
    if (sections.has(ModelSection::Folders)) {
        before_.backupFolder = m.backupFolder;
        before_.templateFolder = m.templateFolder;
    }
    if (sections.has(ModelSection::Electives)) before_.electives = m.electives;
}

SectionChanges SectionCapture::diff(const SchoolModel& m) {
    SectionChanges c;
    if (sections_.has(ModelSection::Info)) c.info_ = valueChange(before_.info, m.info);
    if (sections_.has(ModelSection::Grades)) c.grades_ = listChange(before_.grades, m.grades);
    if (sections_.has(ModelSection::Classes)) c.classes_ = listChange(before_.classes, m.classes);
    if (sections_.has(ModelSection::Teachers)) c.teachers_ = listChange(before_.teachers, m.teachers);
    if (sections_.has(ModelSection::Rooms)) c.rooms_ = listChange(before_.rooms, m.rooms);
    if (sections_.has(ModelSection::MergedGroups)) c.merged_ = valueChange(before_.mergedGroups, m.mergedGroups);
    if (sections_.has(ModelSection::SyncGroups)) c.sync_ = valueChange(before_.syncGroups, m.syncGroups);
    if (sections_.has(ModelSection::Options)) c.options_ = valueChange(before_.options, m.options);
    // Both folder paths are compared as one value, so changing either path records both.
    if (sections_.has(ModelSection::Folders)) {
        FolderValues was{before_.backupFolder, before_.templateFolder};
        c.folders_ = valueChange(was, FolderValues{m.backupFolder, m.templateFolder});
    }
    if (sections_.has(ModelSection::Electives)) c.electives_ = valueChange(before_.electives, m.electives);
    return c;
}

}  // namespace kestrin
