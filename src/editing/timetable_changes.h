// What an edit changed in the timetables: a picture of every class and
// teacher timetable taken before the edit, compared with the model after it,
// gives the list of changed cells. Each change knows its value before and
// after, so an edit can be taken back exactly, and only while the cells it
// touched still hold what it left there.
#pragma once

#include "model/school_model.h"

#include <array>
#include <string>
#include <vector>

namespace kestrin {

// The timetable side of the model: what hand edits, transfers and bulk
// passes change.
struct TimetableState {
    struct ClassPart {
        std::string name;
        TextGrid timetable;
        TextGrid fixedLessons;
        SlotGrid slotState{kSlotFree};
        std::array<std::string, kPendingSlots + 1> pending{};
        std::vector<std::pair<std::string, float>> placed;  // course, placed
    };
    struct TeacherPart {
        std::string name;
        TextGrid timetable;
        SlotGrid slotState{kSlotFree};
    };
    std::vector<ClassPart> classes;
    std::vector<TeacherPart> teachers;
    std::vector<ElectiveBlock> blocks;  // the slots of the grade's blocks (走班时段), moved by hand as one
};

TimetableState CaptureTimetables(const SchoolModel& m);

// One changed value: a cell, a slot mark, a pending slot, a course's count
// or the slots of a block (owner: the block, texts: its slots as "d-p d-p").
struct TimetableChange {
    enum class Field {
        ClassCell,
        FixedCell,
        ClassSlotState,
        Pending,
        Placed,
        TeacherCell,
        TeacherSlotState,
        BlockSlots
    };
    Field field = Field::ClassCell;
    std::string owner;                       // class or teacher name
    int day = 0;                             // pending: 0
    int period = 0;                          // pending: the slot 1..34
    std::string course;                      // placed: the course
    std::string before, after;               // texts of cells and pending slots
    double beforeValue = 0, afterValue = 0;  // slot marks and counts
};

// The values that differ between the picture and the model now.
std::vector<TimetableChange> DiffTimetables(const TimetableState& before, const SchoolModel& after);

// The two values of a change: what was there before the edit, what it left.
enum class ChangeSide { Before, After };

// Whether the model holds the change's value of that side.
bool Holds(const SchoolModel& m, const TimetableChange& change, ChangeSide side);
// Writes the change's value of that side back.
void Restore(SchoolModel& m, const TimetableChange& change, ChangeSide side);
// Whether the model still holds the change's "after" value.
bool HoldsAfter(const SchoolModel& m, const TimetableChange& change);
// Puts the change's "before" value back.
void RestoreBefore(SchoolModel& m, const TimetableChange& change);
// The value the model holds now at the change's place, as text.
std::string CurrentText(const SchoolModel& m, const TimetableChange& change);

}  // namespace kestrin
