// How the rules judge at this moment: settings of an editing page or of a
// scheduling run, never saved with the school. Callers that change nothing
// pass the default, which judges by every rule.
#pragma once

namespace kestrin {

struct RuleContext {
    // Hand edits pass the soft rules (grades, course and teacher maxima)
    // without asking: the class page's "忽略课时限制和课程质量".
    bool ignoreLimits = false;
    // The rule check passes over the course and teacher maxima: the last
    // pending rounds of a scheduling run, when the user allows it.
    bool relaxMaxima = false;
    // The rule check passes over the dispersion rule (a lesson beside its
    // course's first lesson of the day): a lesson the completion pass
    // relaxes when the user asks for it.
    bool relaxSpreading = false;
};

}  // namespace kestrin
