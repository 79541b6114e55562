/*
 * Builds a generated grade of twelve classes with 600 elective students, wraps it in a session
 * with scripted prompts and files and an in-memory profile, and opens the 选班排课 window from a main
 * frame over that session. It then saves three pictures in a fixed order: the students tab, the
 * sections tab after a ten-second sectioning, and the week tab for the first student after a
 * scheduling run. The steps are sequential, so sectioning has to come before the run.
 */
#include "electives_screenshots.h"

#include "common/clock.h"
#include "editing/project_session.h"
#include "editing/scheduling_flow.h"
#include "scheduler/electives_generator.h"
#include "scheduler/scheduling_run.h"
#include "scheduler/school_generator.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "ui/electives_week_tab.h"
#include "ui/electives_window.h"
#include "ui/main_frame.h"

#include <iostream>

namespace kestrin::testing {

namespace {

// Drops every progress post, so RunScheduling can run here without showing any progress.
class QuietProgress final : public ProgressSink {
public:
    void post(int, std::optional<std::string>) override {}
};

}  // namespace

void SaveElectivesWindows(const std::filesystem::path& scratch, const std::filesystem::path& out,
                          const SaveElectivesShot& save) {
    SchoolShape shape;
    shape.grades = 1;
    shape.classesPerGrade = 12;
    shape.seed = 1;
    SchoolModel model = GenerateSchool(shape);
    AddElectiveStudents(model, 600, 1);
    ScriptedPrompter prompter;
    SystemClock clock;
    MemoryProfile profile;
    SetProfileNumber(profile, profile_keys::kTip, profile_keys::kNoTip, 1);
    ScriptedFileChooser files;
    // Backups and the session's data file go under `scratch`, not under `out`.
    ProjectSession session(model, {prompter, clock, profile, scratch / "electives-backups", scratch / "pkrw-e.data"});
    ui::CMainFrame frame(session, files);
    frame.showElectives();
    ui::ElectivesWindow& window = *frame.electivesWindow();
    window.resize(1400, 860);
    window.tabs()->setCurrentIndex(ui::ElectivesWindow::kStudentsTab);
    save(window, out / "electives-students.png");

    SectioningOptions options;
    options.seconds = 10;
    // A failed sectioning is only printed to stderr, and the sections picture is saved anyway.
    if (const Result r = window.session().section(options); !r) std::cerr << r.reason() << "\n";
    window.tabs()->setCurrentIndex(ui::ElectivesWindow::kSectionsTab);
    save(window, out / "electives-sections.png");

    // The run lays the blocks first and places everything else around them.
    SchedulingSettings settings;
    settings.seed = 1;
    // The run is built and started only if preparation succeeds; its callback always answers true.
    if (PrepareSchedulingRun(model, prompter, "", [] { return true; })) {
        SchedulingRun run(model, prompter, clock, settings);
        QuietProgress progress;
        RunScheduling(run, progress);
    }
    session.startNewHistory("自动排课");
    window.tabs()->setCurrentIndex(ui::ElectivesWindow::kWeekTab);
    // front() is safe here because AddElectiveStudents gave the model 600 students.
    window.weekTab()->showStudent(model.electives.students.front().id);
    save(window, out / "electives-student-week.png");
}

}  // namespace kestrin::testing
