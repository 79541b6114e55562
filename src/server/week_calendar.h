// A teacher's week as an iCalendar file: one weekly repeating event per
// lesson, from the week of publication on. Periods get the school's usual
// bell times (morning from 08:00, afternoon from 14:00, evening from 19:00,
// early reading from 06:30; 45-minute lessons, 10-minute breaks),
// as the timetable itself carries no clock times.
#pragma once

#include "exchange/publication.h"

#include <string>

namespace kestrin::server {

struct CalendarDate {
    int year = 1970, month = 1, day = 1;  // the Monday the events start on
};

std::string WeekCalendar(const Publication& pub, const PublishedWeek& week, const CalendarDate& monday,
                         const std::string& uidDomain);

// The Monday of the week holding `epochSeconds` (local time).
CalendarDate MondayOf(long long epochSeconds);

}  // namespace kestrin::server
