// Public rooms and their bindings. A room stores a list of classes and a
// list of courses: it serves every class course of a listed class and a
// listed course, no matter how the lists came about. That is the one truth
// the binding page, the scheduler (through the entry's `capacity`, kept
// equal to the serving room's capacity) and the quality report share. A
// change that would make the lists serve more or less than was asked for,
// or put one class course in two rooms, names what would happen and asks
// (or refuses, naming both rooms) before anything changes.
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
inline constexpr const char* kRoomTwiceHint = "，一门课只能在一个公共教室上课，请先解除其中一个教室的绑定";
inline constexpr const char* kRoomDeleteQuestion = "您即将删除公共教室：%s，将同时删除：%s（%s），是否继续删除？";

// Adds a room from the two edit boxes. An empty name or the hint itself adds
// nothing; the capacity must be all digits.
bool AddPublicRoom(SchoolModel& m, std::string_view name, std::string_view capacity, Prompter& prompter);
// Gives the room a new name and capacity; its bound entries take the new capacity.
bool ChangePublicRoom(SchoolModel& m, std::string_view room, std::string_view newName, std::string_view capacity,
                      Prompter& prompter);
// Deletes the room after asking when it serves class courses, naming them;
// their entries lose the room's capacity.
bool DeletePublicRoom(SchoolModel& m, std::string_view room, Prompter& prompter);

// What "将同时删除" names for the room's bindings: "公共教室机房中的绑定".
std::string RoomBindingLoss(std::string_view room);

// Gives every class entry the capacity of the room that serves it, 0 when
// none does; the first serving room counts when several do.
void SyncRoomCapacities(SchoolModel& m);
// Takes off the room's lists the classes that have none of its courses and
// the courses none of its classes has; which class courses it serves stays.
void PruneRoomLists(const SchoolModel& m, PublicRoom& room);
// The rooms serving a class course that has an entry, by name.
std::vector<std::string> RoomsOfEntry(const SchoolModel& m, std::string_view className, std::string_view course);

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
    std::string room;   // "" when unbound; rooms joined by "、" when several serve it
};
std::vector<RoomBindingRow> RoomBindingRows(const SchoolModel& m, const std::vector<std::string>& classes);

// The room box: "请选择教室", the rooms, "解绑教室".
std::vector<std::string> RoomChoices(const SchoolModel& m);

// Binds the entries to the chosen room ("解绑教室" unbinds them). An entry
// served by another room moves: that room drops the class or the course,
// whichever unbinds fewer other class courses. When the change would unbind
// or bind class courses that were not ticked, the officer is asked first
// (No changes nothing); when a class course would end up served by two
// rooms, the binding is refused naming both. The number of entries changed.
int BindEntries(SchoolModel& m, std::string_view choice, const std::vector<EntryRef>& entries, Prompter& prompter);

}  // namespace kestrin
