// A scheduling run over a test school: a fixed clock and seed, a scripted
// prompter and a progress recorder.
#pragma once

#include "scheduler/run_state.h"
#include "support/fixed_clock.h"
#include "support/scripted_prompter.h"
#include "worker/progress.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrin::testing {

class RecordedProgress final : public ProgressSink {
public:
    struct Line {
        int position;
        std::string text;
    };
    void post(int position, std::optional<std::string> text) override {
        lines.push_back({position, text.value_or("")});
    }
    std::vector<Line> lines;
};

// Owns everything a SchedulingRun refers to.
struct RunFixture {
    explicit RunFixture(SchoolModel model, std::uint32_t seed = 7) : m(std::move(model)) {
        SchedulingSettings s;
        s.seed = seed;
        run.emplace(m, prompter, clock, s);
    }
    SchoolModel m;
    ScriptedPrompter prompter;
    FixedClock clock{LocalTime{}};
    std::optional<SchedulingRun> run;
    RecordedProgress progress;
};

// Cells of a grid that hold text, day-major, as "day-period".
inline std::vector<std::string> FilledSlots(const TextGrid& g) {
    std::vector<std::string> out;
    for (int d = 1; d <= 7; ++d)
        for (int p = 1; p <= 15; ++p)
            if (!g.at(d, p).empty()) out.push_back(std::to_string(d) + "-" + std::to_string(p));
    return out;
}

}  // namespace kestrin::testing
