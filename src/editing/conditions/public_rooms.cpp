/*
 * Edits public rooms and their bindings. A room serves each pairing of a listed class with a
 * listed course, provided that class has an entry for that course. PlanBinding works a binding
 * change out on copies of every room: it takes the ticked entries out of other rooms, adds them to
 * the target and compares who serves each untouched entry before and after. BindEntries refuses or
 * asks from that plan before ApplyPlan writes it back. Every room change ends in
 * SyncRoomCapacities, which copies the serving room's capacity into each class entry.
 */
#include "editing/conditions/public_rooms.h"

#include "common/text_format.h"
#include "editing/entry_messages.h"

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
    // Only digits pass, so a sign, a space or a decimal point is refused, and from_chars rejects a
    // value too big for int. "0" and leading zeros such as "007" (7) are accepted.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool HasEntry(const SchoolModel& m, std::string_view className, std::string_view course) {
    const SchoolClass* c = m.FindClass(className);
    return c && FindCourseHours(*c, course);
}

// The two lists are tested independently, so the room serves the whole cross product of its
// classes and courses.
bool Serves(const PublicRoom& r, std::string_view className, std::string_view course) {
    return Holds(r.classes, className) && Holds(r.courses, course);
}

std::string EntryName(const EntryRef& e) { return e.className + e.course; }

// The class courses with an entry that the room serves, in class order.
std::vector<EntryRef> ServedEntries(const SchoolModel& m, const PublicRoom& room) {
    std::vector<EntryRef> out;
    for (const SchoolClass& c : m.classes)
        if (Holds(room.classes, c.name))
            c.forEachEntry([&](const CourseHours& e) {
                if (Holds(room.courses, e.course)) out.push_back({c.name, e.course});
            });
    return out;
}

// Takes one class course out of a room's lists: drops the class or the
// course, whichever leaves more of the room's other class courses served.
void TakeOut(const SchoolModel& m, PublicRoom& room, const EntryRef& ref) {
    // classLoss counts the class's other listed courses that it has entries for, which dropping
    // the class would unbind. courseLoss counts the other listed classes that have the course.
    // Worked case: classes {1班, 2班} and courses {物理, 化学}, all with entries. Taking out 1班物理 gives
    // 1 and 1, and the tie drops 1班, so 1班化学 loses the room too.
    int classLoss = 0, courseLoss = 0;
    for (const std::string& course : room.courses)
        classLoss += course != ref.course && HasEntry(m, ref.className, course) ? 1 : 0;
    for (const std::string& cls : room.classes)
        courseLoss += cls != ref.className && HasEntry(m, cls, ref.course) ? 1 : 0;
    if (classLoss <= courseLoss)
        std::erase(room.classes, ref.className);
    else
        std::erase(room.courses, ref.course);
}

// The rooms' lists after the ticked entries go to `target` (null: unbound),
// with what that does beyond the ticked entries.
struct BindingPlan {
    std::vector<PublicRoom> rooms;      // in the model's order
    std::vector<std::string> unbound;   // untouched class courses that lose their room
    std::vector<std::string> added;     // untouched class courses the target starts to serve
    std::vector<std::string> twoRooms;  // class courses two rooms would serve, with both names
};

BindingPlan PlanBinding(const SchoolModel& m, const PublicRoom* target, const std::vector<EntryRef>& ticked) {
    BindingPlan plan;
    // target comes from FindRoom on the same model, so its address identifies its position among
    // the copies.
    std::size_t targetIndex = 0;
    for (const PublicRoom& r : m.rooms) {
        if (&r == target) targetIndex = plan.rooms.size();
        plan.rooms.push_back(r);
    }
    for (const EntryRef& ref : ticked) {
        if (!HasEntry(m, ref.className, ref.course)) continue;
        // When unbinding, every room serving the entry gives it up; otherwise only rooms other
        // than the target do.
        for (std::size_t i = 0; i < plan.rooms.size(); ++i)
            if ((!target || i != targetIndex) && Serves(plan.rooms[i], ref.className, ref.course))
                TakeOut(m, plan.rooms[i], ref);
        if (!target) continue;
        PublicRoom& t = plan.rooms[targetIndex];
        // Adding both names can make the target serve further pairings of its lists, and the
        // comparison below reports those as added.
        if (!Holds(t.classes, ref.className)) t.classes.push_back(ref.className);
        if (!Holds(t.courses, ref.course)) t.courses.push_back(ref.course);
    }
    // Pruning drops list items with nothing left to serve, without changing which class courses
    // are served.
    for (PublicRoom& r : plan.rooms) PruneRoomLists(m, r);
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            const EntryRef ref{c.name, e.course};
            // Ticked entries are skipped, because only effects beyond them are reported.
            if (std::find(ticked.begin(), ticked.end(), ref) != ticked.end()) return;
            std::vector<std::string> before, after;
            for (const PublicRoom& r : m.rooms)
                if (Serves(r, c.name, e.course)) before.push_back(r.name);
            for (const PublicRoom& r : plan.rooms)
                if (Serves(r, c.name, e.course)) after.push_back(r.name);
            // Service by two rooms is checked first, and only when it differs from before, so an
            // entry already served twice and left alone is not reported. The other branches report
            // an entry that loses its room or gains one.
            if (after.size() > 1 && after != before)
                plan.twoRooms.push_back(Format("班级：%s课程：%s将同时由公共教室%s和%s服务", c.name.c_str(),
                                               e.course.c_str(), after[0].c_str(), after[1].c_str()));
            else if (!before.empty() && after.empty())
                plan.unbound.push_back(EntryName(ref) + "（" + before[0] + "）");
            else if (before.empty() && !after.empty())
                plan.added.push_back(EntryName(ref));
        });
    return plan;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "、") + n;
    return out;
}

// The question for a plan that reaches beyond the ticked entries; "" when it does not.
std::string PlanQuestion(std::string_view choice, const BindingPlan& plan) {
    std::string text;
    if (!plan.added.empty())
        text += Format("公共教室按班级和课程的组合服务，%s还将同时服务：%s\n", std::string(choice).c_str(),
                       Joined(plan.added).c_str());
    if (!plan.unbound.empty()) text += "将同时解除绑定：" + Joined(plan.unbound) + "\n";
    return text.empty() ? text : text + "是否继续？";
}

void ApplyPlan(SchoolModel& m, BindingPlan& plan) {
    std::size_t i = 0;
    for (PublicRoom& r : m.rooms) {
        // plan.rooms was copied from m.rooms in the same order and count, so index i matches the
        // model's room only while no room is added or removed between planning and applying.
        r.classes = std::move(plan.rooms[i].classes);
        r.courses = std::move(plan.rooms[i].courses);
        ++i;
    }
    SyncRoomCapacities(m);
}

}  // namespace

bool AddPublicRoom(SchoolModel& m, std::string_view name, std::string_view capacity, Prompter& prompter) {
    // An empty name or the hint text adds nothing and shows no prompt. The capacity check comes
    // before the duplicate-name check.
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
    // Keeping the same name is allowed, so the capacity alone can change. Bindings are held on the
    // room's own lists, so a rename keeps them, and the sync gives the bound entries the new
    // capacity.
    if (newName != room && m.FindRoom(newName))
        return prompter.inform(Format(kRoomNameInUse, std::string(newName).c_str()), kReminderTitle), false;
    m.rooms.rename(*r, newName);
    r->capacity = *value;
    SyncRoomCapacities(m);
    return true;
}

std::string RoomBindingLoss(std::string_view room) { return "公共教室" + std::string(room) + "中的绑定"; }

bool DeletePublicRoom(SchoolModel& m, std::string_view room, Prompter& prompter) {
    PublicRoom* r = m.FindRoom(room);
    if (!r) return false;
    const std::vector<EntryRef> served = ServedEntries(m, *r);
    // The question is asked only when the room serves something; answering No keeps the room.
    if (!served.empty()) {
        std::vector<std::string> names;
        for (const EntryRef& e : served) names.push_back(EntryName(e));
        if (!prompter.askYesNo(
                Format(kRoomDeleteQuestion, r->name.c_str(), RoomBindingLoss(r->name).c_str(), Joined(names).c_str()),
                entry_text::kDeleteTitle))
            return false;
    }
    m.rooms.erase(r);
    // After the erase, each former entry takes the capacity of another serving room, or 0 when
    // none is left.
    SyncRoomCapacities(m);
    return true;
}

void SyncRoomCapacities(SchoolModel& m) {
    for (SchoolClass& c : m.classes)
        c.forEachEntry([&](CourseHours& e) {
            const PublicRoom* r = m.rooms.findIf([&](const PublicRoom& x) { return Serves(x, c.name, e.course); });
            e.capacity = r ? r->capacity : 0;
        });
}

void PruneRoomLists(const SchoolModel& m, PublicRoom& room) {
    // Both erasures judge against this copy, so the result does not depend on which list is pruned
    // first. Worked case: classes {1班, 2班} and courses {物理}, where only 1班 has 物理, drops 2班 and
    // keeps 物理.
    const PublicRoom before = room;
    std::erase_if(room.classes, [&](const std::string& cls) {
        return std::none_of(before.courses.begin(), before.courses.end(),
                            [&](const std::string& course) { return HasEntry(m, cls, course); });
    });
    std::erase_if(room.courses, [&](const std::string& course) {
        return std::none_of(before.classes.begin(), before.classes.end(),
                            [&](const std::string& cls) { return HasEntry(m, cls, course); });
    });
}

std::vector<std::string> RoomsOfEntry(const SchoolModel& m, std::string_view className, std::string_view course) {
    std::vector<std::string> names;
    // A class course without an entry gets no rooms, even when the lists would cover it.
    if (!HasEntry(m, className, course)) return names;
    for (const PublicRoom& r : m.rooms)
        if (Serves(r, className, course)) names.push_back(r.name);
    return names;
}

std::vector<RoomBindingRow> RoomBindingRows(const SchoolModel& m, const std::vector<std::string>& classes) {
    std::vector<RoomBindingRow> rows;
    for (const std::string& name : classes) {
        const SchoolClass* c = m.FindClass(name);
        // Class names that are not found are skipped. Hours are printed with one decimal, so 4
        // shows as 4.0.
        if (!c) continue;
        c->forEachEntry([&](const CourseHours& e) {
            rows.push_back({c->name, e.course, Format("%.1f", static_cast<double>(e.weeklyHours)), e.capacity,
                            Joined(RoomsOfEntry(m, c->name, e.course))});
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
    // Any choice other than the unbind item must name an existing room.
    const PublicRoom* target = unbind ? nullptr : m.FindRoom(choice);
    if (!unbind && !target) return prompter.inform(kRoomUnknown, kReminderTitle), 0;
    if (entries.empty()) return prompter.inform(kRoomNoCourse, kReminderTitle), 0;
    BindingPlan plan = PlanBinding(m, target, entries);
    // A two-room result is refused outright; only a plan with added or unbound side effects
    // becomes a question.
    if (!plan.twoRooms.empty()) return prompter.inform(Joined(plan.twoRooms) + kRoomTwiceHint, kReminderTitle), 0;
    if (const std::string question = PlanQuestion(choice, plan);
        !question.empty() && !prompter.askYesNo(question, kReminderTitle))
        return 0;
    ApplyPlan(m, plan);
    // The count is of ticked entries that exist in the model, including any whose room did not
    // actually change.
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const EntryRef& e) { return HasEntry(m, e.className, e.course); }));
}

}  // namespace kestrin
