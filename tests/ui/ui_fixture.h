// A main window over a scratch folder: scripted answers to every message
// box and file dialog, a fixed clock, settings in memory ("notip" set, so
// that start-up shows page 0 instead of the start window).
#pragma once

#include "editing/project_session.h"
#include "support/fixed_clock.h"
#include "support/scratch_folder.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "ui/main_frame.h"

#include <filesystem>
#include <memory>

namespace kestrin::testing {

struct AppFixture {
    ScratchFolder dir;
    ScriptedPrompter prompter;
    FixedClock clock{LocalTime{2024, 9, 1, 8, 0, 0}};
    MemoryProfile profile;
    SchoolModel model;
    ScriptedFileChooser files;
    ProjectSession session{model, {prompter, clock, profile, dir / "backups", dir / "pkrw.data"}};
    std::unique_ptr<ui::CMainFrame> frame;

    AppFixture() {
        SetProfileNumber(profile, profile_keys::kTip, profile_keys::kNoTip, 1);
        frame = std::make_unique<ui::CMainFrame>(session, files);
    }

    // A copy of the bundled demo school in the scratch folder.
    std::filesystem::path demoCopy(const std::string& name = "demo.qvtbx") {
        const std::filesystem::path copy = dir / name;
        std::filesystem::copy_file(KESTRIN_DEMO_PROJECT, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
};

}  // namespace kestrin::testing
