// The rules the completion pass holds every lesson to: the full slot check
// with the project's quality mode and no own-slot exemptions, the course and
// teacher maxima always on, an exclusion honoured from either side, and no
// new double period beside a lesson of the same course unless the school
// wants its courses concentrated. A relaxed lesson may in addition break the
// softer rules, one rung of a ladder at a time and only when asked for, until
// only the hard rules stay: class and teacher in one place at a time, their
// blocked slots, the course's 不排 slots, exclusions and the public rooms'
// capacity (fixed, merged and synchronised lessons never move anyway).
//
// This file is the one place that reads the scheduling options for the pass.
#pragma once

#include "model/school_model.h"

#include <string_view>
#include <vector>

namespace kestrin {

// What a relaxed lesson may break, cumulatively in this order (the ladder,
// lightest first): a slot of grade 最差, the dispersion rule, a double period
// where none was asked (all three rules of the timetable's quality), one
// lesson above a course maximum, any number above the course and teacher
// maxima (the maxima are rules the quality report counts among the hard
// ones, so they come after every quality rule), and last every rule but the
// hard ones (teaching progress, the morning/afternoon rule, concentration).
enum class Relaxation : int {
    None = 0,
    WorstGrade = 1,
    Spreading = 2,
    Double = 3,
    CourseMaximum = 4,
    FurtherMaxima = 5,
    SoftRules = 6,
};
inline constexpr Relaxation kRelaxationLadder[] = {Relaxation::WorstGrade,    Relaxation::Spreading,
                                                   Relaxation::Double,        Relaxation::CourseMaximum,
                                                   Relaxation::FurtherMaxima, Relaxation::SoftRules};

// The rule text of a relaxation, for the result and the quality report's reader.
std::string_view RelaxationText(Relaxation r);

struct CompletionRules {
    int qualityMode = 0;
    ConcentrateMode concentrateMode = ConcentrateMode::Disperse;
    // Parallel classes keep their teaching progress: the pass leaves their
    // placed lessons where they are.
    bool progressKept = false;
    Relaxation relax = Relaxation::None;
};

// The rules of the project as the pass reads them.
CompletionRules RulesOf(const SchoolModel& m);

// Why a lesson refuses a slot beyond the codes of the slot check.
inline constexpr std::string_view kReasonExcludedBy = "排斥此教师的教师此节有课";
inline constexpr std::string_view kReasonNewDouble = "与同一门课相邻，会多出一个连堂";

// The teachers whose exclusion names this teacher.
std::vector<const Teacher*> ExcludersOf(const SchoolModel& m, const Teacher& t);

// Whether the lesson keeps the hard rules at (day, period), both cells empty:
// class and teacher open, the course not 不排 there, no excluded teacher
// teaching then, room in its public room.
bool LessonKeepsHardRules(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, const Teacher& t,
                          const std::vector<const Teacher*>& excluders, int day, int period, std::string_view& reason);

// Whether the class's lesson of the entry may stand at (day, period) with
// the class and teacher cells there empty and the lesson itself nowhere in
// those two cells; `excluders` are the teacher's ExcludersOf. `reason`
// names the first rule that refuses.
bool LessonFits(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, const Teacher& t,
                const std::vector<const Teacher*>& excluders, int day, int period, const CompletionRules& rules,
                std::string_view& reason);

// The rungs of the ladder a lesson breaks at (day, period), asked with its
// own cells empty; empty when it fits the strict rules.
std::vector<Relaxation> RelaxationsNeeded(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry,
                                          const Teacher& t, const std::vector<const Teacher*>& excluders, int day,
                                          int period, const CompletionRules& strict);

}  // namespace kestrin
