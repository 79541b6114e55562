// A main window over a scratch folder: scripted answers to every message
// box and file dialog, a fixed clock, settings in memory ("notip" set, so
// that start-up shows page 0 instead of the start window).
#pragma once

#include "editing/project_session.h"
#include "persist/project_archive.h"
#include "support/fixed_clock.h"
#include "support/school_builder.h"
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

    // A small school saved in the scratch folder: two grades, three classes,
    // 王芳's Chinese lesson in 初一(1)班 fixed on Friday's last period and one
    // mathematics lesson of 初一(2)班 on Monday.
    std::filesystem::path smallSchool(const std::string& name = "school.qvtbx") {
        SchoolModel m = SchoolBuilder()
                            .calendar(5, 1, 4, 3, 0)
                            .grade("初一", 2)
                            .grade("初二", 1)
                            .course("初一", "语文", 5)
                            .course("初一", "数学", 5)
                            .course("初二", "语文", 5)
                            .teacher("王芳", "语文组")
                            .teacher("张伟", "数学组")
                            .teacher("李娜", "语文组")
                            .teach("初一(1)班", "语文", "王芳")
                            .teach("初一(2)班", "语文", "李娜")
                            .teach("初一(1)班", "数学", "张伟")
                            .teach("初一(2)班", "数学", "张伟")
                            .teach("初二(1)班", "语文", "王芳")
                            .fixedLesson("初一(1)班", 5, 8, "语文")
                            .lesson("初一(2)班", 1, 2, "数学")
                            .build();
        const std::filesystem::path file = dir / name;
        SaveProject(m, file);
        return file;
    }

    // A copy of the bundled demo school in the scratch folder.
    std::filesystem::path demoCopy(const std::string& name = "demo.qvtbx") {
        const std::filesystem::path copy = dir / name;
        std::filesystem::copy_file(KESTRIN_DEMO_PROJECT, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
};

}  // namespace kestrin::testing
