#!/bin/sh
# Fails when a widget writes to the school model itself: every change of the
# project goes through a core operation inside the project's history.
# Usage: check_ui_model_writes.sh SRC_UI_FOLDER
folder=${1:-src/ui}
found=$(grep -nE \
  -e '(model_?|model\(\))[[:space:]]*(\.|->)[[:space:]]*(AddGrade|AddTeacher|AddClass|AddRoom|FindOrCreateTeacher|CreateClassesOfGrade|CreateAllClasses|SetCalendar|RenameClass|clear)[[:space:]]*\(' \
  -e '(\.|->)locked[[:space:]]*=[^=]' \
  -e '(timetable|fixedLessons)[[:space:]]*\.[[:space:]]*(put|clear)[[:space:]]*\(' \
  -e '(slotState|slotGrade|slotQuality)[[:space:]]*\.[[:space:]]*at[[:space:]]*\([^)]*\)[[:space:]]*=[^=]' \
  -e '(\.|->)(options|info)[[:space:]]*\.[[:space:]]*[A-Za-z]+[[:space:]]*=[^=]' \
  -e '(mergedGroups|syncGroups)[[:space:]]*\.[[:space:]]*(at[[:space:]]*\([^)]*\)[[:space:]]*=[^=]|clear|setRowCount)' \
  -e '(pending|placed|weeklyHours|teacher|maxPerDay|maxPerPeriod)\[?[^]=;]*\]?[[:space:]]*(\+|-)?=[^=].*;[[:space:]]*//[[:space:]]*model' \
  "$folder"/*.cpp "$folder"/*.h 2>/dev/null)
if [ -n "$found" ]; then
  echo "widgets write to the model directly:"
  echo "$found"
  exit 1
fi
echo "no model writes in $folder"
