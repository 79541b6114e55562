// Reading the timetables of an old data folder: fixed lessons, class and
// teacher timetables and the pending lessons. Each reader fails, changing
// nothing, when its file cannot be opened. Cells outside day 1..7, period 1..15 and
// pending slots outside 1..34 are skipped, as are unknown classes.
#pragma once

#include "common/result.h"
#include "model/school_model.h"

#include <filesystem>

namespace kestrin {

// "HandArrTab.data": every cell becomes a fixed lesson of its class (class
// cell, fixed-lesson cell, the slot marked on class and teacher, the
// teacher's cell and the entry's placed count).
Result ReadLegacyFixedLessons(SchoolModel& model, const std::filesystem::path& folder);
// "ClsTab.data", then "BufferTab.data": class cells with their entries'
// placed counts, then the pending lessons.
Result ReadLegacyClassTimetables(SchoolModel& model, const std::filesystem::path& folder);
// "TcTab.data": teacher cells; an unknown teacher is created.
Result ReadLegacyTeacherTimetables(SchoolModel& model, const std::filesystem::path& folder);
// "BufferTab.data": the pending lessons of each class.
Result ReadLegacyPending(SchoolModel& model, const std::filesystem::path& folder);

// What opening a data folder reads: the data, then the class timetables, the
// teacher timetables and the fixed lessons (each only when its file is
// there). Fails when the data cannot be read. The open flow (OpenLegacyFolder) then lays the default rules.
Result ReadLegacyFolder(SchoolModel& model, const std::filesystem::path& folder);

}  // namespace kestrin
