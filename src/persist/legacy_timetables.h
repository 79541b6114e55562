// Reading the timetables of an old data folder: fixed lessons, class and
// teacher timetables and the pending lessons. Each reader gives 1 when its
// file could be opened, else 0. Cells outside day 1..7, period 1..15 and
// pending slots outside 1..34 are skipped, as are unknown classes.
#pragma once

#include "model/school_model.h"

#include <filesystem>

namespace kestrin {

// "HandArrTab.data": every cell becomes a fixed lesson of its class (class
// cell, fixed-lesson cell, the slot marked on class and teacher, the
// teacher's cell and the entry's placed count).
int ReadLegacyFixedLessons(SchoolModel& model, const std::filesystem::path& folder);
// "ClsTab.data", then "BufferTab.data": class cells with their entries'
// placed counts, then the pending lessons.
int ReadLegacyClassTimetables(SchoolModel& model, const std::filesystem::path& folder);
// "TcTab.data": teacher cells; an unknown teacher is created.
int ReadLegacyTeacherTimetables(SchoolModel& model, const std::filesystem::path& folder);
// "BufferTab.data": the pending lessons of each class.
int ReadLegacyPending(SchoolModel& model, const std::filesystem::path& folder);

// What opening a data folder reads: the data, then the class timetables, the
// teacher timetables and the fixed lessons. Result 1 when the data could be
// read. The open flow (OpenLegacyFolder) then lays the default rules.
int ReadLegacyFolder(SchoolModel& model, const std::filesystem::path& folder);

}  // namespace kestrin
