// How many of a class's lessons stand in its timetable, wait in its
// pending area, or are in neither: the counting rule of rules/counting.h.
#pragma once

#include "rules/counting.h"
