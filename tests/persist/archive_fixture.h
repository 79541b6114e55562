// Project files for tests: a school with every kind of record and condition,
// and hand-written archives whose sections can be replaced one at a time.
#pragma once

#include "model/school_model.h"
#include "persist/byte_stream.h"

#include <functional>
#include <map>
#include <string>

namespace kestrin::testing {

// Two grades, renamed class, catalogues with day texts, main/minor and
// odd/even courses, evening and early hours, exclusions, double periods,
// merged and synchronised groups, blocked slots, hand-set grades and maxima,
// fixed lessons (one an odd/even pair), lessons in every segment, twenty
// pending lessons, rooms, options and a name outside GBK.
SchoolModel RichSchool();

// An archive of a school with one grade "初一" of `classCount` classes and
// every other section empty, except those the map replaces: the function
// writes the whole section (its count included).
using SectionWriter = std::function<void(ByteWriter&)>;
std::string HandWrittenArchive(const std::map<int, SectionWriter>& replace = {});

}  // namespace kestrin::testing
