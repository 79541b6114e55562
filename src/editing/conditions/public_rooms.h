// Public rooms and their bindings. A room holds `capacity` classes at once;
// binding a course of a class to it gives that class entry the room's
// capacity (what scheduling and the slot checks read) and puts the class and
// the course on the room's lists. Unbinding sets the entry's capacity back to
// 0 and takes the class and the course off the lists once no other bound
// entry uses them.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kRoomNameHint = "请输入公共教室名称";
inline constexpr const char* kRoomCapacityHint = "教室容量（单位：班）";
inline constexpr const char* kRoomCapacityNotNumber = "教室容量只能输入纯数字，请返回修改后在执行添加操作";
inline constexpr const char* kRoomNotFound = "没有找到要修改的教室节点";
inline constexpr const char* kRoomNameInUse = "教室%s已经存在，请换一个名称";
inline constexpr const char* kChooseRoom = "请选择教室";
inline constexpr const char* kUnbindRoom = "解绑教室";
inline constexpr const char* kRoomUnknown = "没有查询到选择的教室";
inline constexpr const char* kRoomNoCourse = "请先勾选需要绑定或解绑的课程";

// Adds a room from the two edit boxes. An empty name or the hint itself adds
// nothing; the capacity must be all digits.
bool AddPublicRoom(SchoolModel& m, std::string_view name, std::string_view capacity, Prompter& prompter);
// Gives the room a new name and capacity; its bound entries take the new capacity.
bool ChangePublicRoom(SchoolModel& m, std::string_view room, std::string_view newName, std::string_view capacity,
                      Prompter& prompter);
// Deletes the room; every entry bound to it is unbound first.
bool DeletePublicRoom(SchoolModel& m, std::string_view room);

// The room an entry of the class is bound to, or null.
const PublicRoom* RoomOfEntry(const SchoolModel& m, std::string_view className, std::string_view course);

struct EntryRef {
    std::string className;
    std::string course;
    bool operator==(const EntryRef&) const = default;
};

// One line of the binding dialog: a class entry and its room.
struct RoomBindingRow {
    std::string className;
    std::string course;
    std::string hours;  // weekly hours, one decimal
    int capacity = 0;   // "课程容量"
    std::string room;   // "" when unbound
};
std::vector<RoomBindingRow> RoomBindingRows(const SchoolModel& m, const std::vector<std::string>& classes);

// The room box: "请选择教室", the rooms, "解绑教室".
std::vector<std::string> RoomChoices(const SchoolModel& m);

// Binds the entries to the chosen room ("解绑教室" unbinds them). An entry
// bound elsewhere moves to the chosen room. The number of entries changed.
int BindEntries(SchoolModel& m, std::string_view choice, const std::vector<EntryRef>& entries, Prompter& prompter);

}  // namespace kestrin
