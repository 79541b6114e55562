#include "editing/conditions/public_rooms.h"

#include "common/text_format.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace kestrin {
namespace {

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A capacity typed as digits only, within what an int holds.
std::optional<int> ParseCapacity(std::string_view text) {
    int value = 0;
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The class entries the room's lists bind: a listed class's entry for a listed course.
template <typename F>
void ForEachBoundEntry(SchoolModel& m, const PublicRoom& room, F&& f) {
    for (SchoolClass& c : m.classes) {
        if (!Holds(room.classes, c.name)) continue;
        c.forEachEntry([&](CourseHours& e) {
            if (Holds(room.courses, e.course)) f(c, e);
        });
    }
}

// Whether some other class on the room's list still has an entry for the course.
bool CourseStillUsed(const SchoolModel& m, const PublicRoom& room, std::string_view exceptClass,
                     std::string_view course) {
    for (const std::string& name : room.classes) {
        const SchoolClass* c = m.FindClass(name);
        const CourseHours* e = c && name != exceptClass ? FindCourseHours(*c, course) : nullptr;
        if (e && e->capacity > 0) return true;
    }
    return false;
}

// Whether the class still has another bound entry for a course on the room's list.
bool ClassStillUses(const PublicRoom& room, const SchoolClass& c, std::string_view exceptCourse) {
    bool used = false;
    c.forEachEntry([&](const CourseHours& e) {
        used = used || (e.course != exceptCourse && Holds(room.courses, e.course) && e.capacity > 0);
    });
    return used;
}

void Unbind(SchoolModel& m, PublicRoom& room, SchoolClass& c, CourseHours& e) {
    e.capacity = 0;
    if (!ClassStillUses(room, c, e.course)) std::erase(room.classes, c.name);
    if (!CourseStillUsed(m, room, c.name, e.course)) std::erase(room.courses, e.course);
}

void Bind(PublicRoom& room, const SchoolClass& c, CourseHours& e) {
    if (!Holds(room.classes, c.name)) room.classes.push_back(c.name);
    if (!Holds(room.courses, e.course)) room.courses.push_back(e.course);
    e.capacity = room.capacity;
}

}  // namespace

bool AddPublicRoom(SchoolModel& m, std::string_view name, std::string_view capacity, Prompter& prompter) {
    if (name.empty() || name == kRoomNameHint) return false;
    const std::optional<int> value = ParseCapacity(capacity);
    if (!value) return prompter.inform(kRoomCapacityNotNumber, kReminderTitle), false;
    if (m.FindRoom(name))
        return prompter.inform(Format(kRoomNameInUse, std::string(name).c_str()), kReminderTitle), false;
    return m.AddRoom(name, *value) != nullptr;
}

bool ChangePublicRoom(SchoolModel& m, std::string_view room, std::string_view newName, std::string_view capacity,
                      Prompter& prompter) {
    PublicRoom* r = m.FindRoom(room);
    if (!r) return prompter.inform(kRoomNotFound, kReminderTitle), false;
    if (newName.empty() || newName == kRoomNameHint) return false;
    const std::optional<int> value = ParseCapacity(capacity);
    if (!value) return prompter.inform(kRoomCapacityNotNumber, kReminderTitle), false;
    if (newName != room && m.FindRoom(newName))
        return prompter.inform(Format(kRoomNameInUse, std::string(newName).c_str()), kReminderTitle), false;
    r->name = newName;
    r->capacity = *value;
    ForEachBoundEntry(m, *r, [&](SchoolClass&, CourseHours& e) {
        if (e.capacity > 0) e.capacity = *value;
    });
    return true;
}

bool DeletePublicRoom(SchoolModel& m, std::string_view room) {
    PublicRoom* r = m.FindRoom(room);
    if (!r) return false;
    ForEachBoundEntry(m, *r, [](SchoolClass&, CourseHours& e) { e.capacity = 0; });
    m.rooms.erase(r);
    return true;
}

const PublicRoom* RoomOfEntry(const SchoolModel& m, std::string_view className, std::string_view course) {
    return m.rooms.findIf([&](const PublicRoom& r) { return Holds(r.classes, className) && Holds(r.courses, course); });
}

std::vector<RoomBindingRow> RoomBindingRows(const SchoolModel& m, const std::vector<std::string>& classes) {
    std::vector<RoomBindingRow> rows;
    for (const std::string& name : classes) {
        const SchoolClass* c = m.FindClass(name);
        if (!c) continue;
        c->forEachEntry([&](const CourseHours& e) {
            const PublicRoom* r = e.capacity > 0 ? RoomOfEntry(m, c->name, e.course) : nullptr;
            rows.push_back(
                {c->name, e.course, Format("%.1f", static_cast<double>(e.weeklyHours)), e.capacity, r ? r->name : ""});
        });
    }
    return rows;
}

std::vector<std::string> RoomChoices(const SchoolModel& m) {
    std::vector<std::string> names{kChooseRoom};
    for (const PublicRoom& r : m.rooms) names.push_back(r.name);
    names.push_back(kUnbindRoom);
    return names;
}

int BindEntries(SchoolModel& m, std::string_view choice, const std::vector<EntryRef>& entries, Prompter& prompter) {
    const bool unbind = choice == kUnbindRoom;
    PublicRoom* target = unbind ? nullptr : m.FindRoom(choice);
    if (!unbind && !target) return prompter.inform(kRoomUnknown, kReminderTitle), 0;
    if (entries.empty()) return prompter.inform(kRoomNoCourse, kReminderTitle), 0;
    int changed = 0;
    for (const EntryRef& ref : entries) {
        SchoolClass* c = m.FindClass(ref.className);
        CourseHours* e = c ? FindCourseHours(*c, ref.course) : nullptr;
        if (!e) continue;
        for (PublicRoom& r : m.rooms)
            if (&r != target && Holds(r.classes, c->name) && Holds(r.courses, e->course)) Unbind(m, r, *c, *e);
        if (target)
            Bind(*target, *c, *e);
        else
            e->capacity = 0;
        ++changed;
    }
    return changed;
}

}  // namespace kestrin
