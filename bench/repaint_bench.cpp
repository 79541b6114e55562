// What one move in the class view costs the GUI thread on a school of 1,000
// classes (20 grades of 50, the school `kestrin-cli generate --grades 20
// --classes-per-grade 50` makes, its timetables filled greedily), with the
// school table made beside the class view: from the second click until every
// posted event and repaint of the window is done. Then the same for 撤销 from
// the 编辑 menu. Prints the median and the slowest of the runs (the count of
// runs is the first argument, 15 when none is given). Offscreen.
#include "editing/class_edit_session.h"
#include "editing/project_session.h"
#include "persist/project_archive.h"
#include "scheduler/school_generator.h"
#include "support/fixed_clock.h"
#include "support/scratch_folder.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "ui/class_timetable_view.h"
#include "ui/main_dlg.h"
#include "ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace kestrin;

namespace {

constexpr int kDefaultRuns = 15;

// Waits for what the change posted and paints the window.
void settle(QWidget& window) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    window.repaint();
}

// A lesson of the shown class that has a target which asks nothing.
std::optional<std::pair<EditCell, EditCell>> findMove(ClassEditSession& s, int days, int periods) {
    for (int d = 1; d <= days; ++d)
        for (int p = 1; p <= periods; ++p) {
            const EditCell from = EditCell::slot(d, p);
            if (s.cellText(from).empty()) continue;
            s.click(d, p);
            for (int d2 = 1; d2 <= days; ++d2)
                for (int p2 = 1; p2 <= periods; ++p2) {
                    const EditCell to = EditCell::slot(d2, p2);
                    if (s.isTarget(to) && !s.asksAt(to)) {
                        s.cancel();
                        return std::make_pair(from, to);
                    }
                }
            s.cancel();
        }
    return std::nullopt;
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("| %s | %.1f ms | %.1f ms |\n", what, ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    QApplication app(argc, argv);
    testing::ScratchFolder dir;
    testing::ScriptedPrompter prompter;
    testing::FixedClock clock{LocalTime{2024, 9, 1, 8, 0, 0}};
    MemoryProfile profile;
    SetProfileNumber(profile, profile_keys::kTip, profile_keys::kNoTip, 1);
    testing::ScriptedFileChooser files;
    SchoolModel model;
    ProjectSession session{model, {prompter, clock, profile, dir / "backups", dir / "pkrw.data"}};

    SchoolShape shape;
    shape.grades = 20;
    shape.classesPerGrade = 50;
    SchoolModel school = GenerateSchool(shape);
    FillTimetablesGreedily(school);
    const std::filesystem::path file = dir / "school1000.qvtbx";
    SaveProject(school, file);

    ui::CMainFrame frame(session, files);
    frame.resize(1600, 900);
    frame.show();
    frame.startUp(QString::fromStdString(file.string()));
    ui::CMainDlg* pages = frame.mainDlg();
    pages->showPage(ui::kPageSchoolTable);  // the school table is made and kept
    pages->showPage(ui::kPageClassTimetable);
    ui::CClsTabDlg* view = pages->classView();
    const QString shown = QString::fromStdString(model.classes[model.classes.size() / 2].name);
    view->selectClass(shown);
    settle(frame);
    ClassEditSession& s = view->editSession();
    std::printf("%zu classes, %zu teachers; class %s\n", model.classes.size(), model.teachers.size(),
                shown.toUtf8().constData());

    // The whole move; of it, what is left after the step was made and told.
    std::vector<double> moves, painted, undos;
    QAction* undo = frame.action(ui::cmd::Undo);
    for (int run = 0; run < runs; ++run) {
        const auto move = findMove(s, model.info.daysPerWeek, model.info.periodsPerDay);
        if (!move) return std::puts("no lesson to move"), 1;
        s.clickCell(move->first);
        settle(frame);
        QElapsedTimer t;
        t.start();
        if (s.clickCell(move->second) != ClickOutcome::Changed) return std::puts("the move was refused"), 1;
        const qint64 told = t.nsecsElapsed();
        settle(frame);
        moves.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        painted.push_back(static_cast<double>(t.nsecsElapsed() - told) / 1e6);
        t.restart();
        undo->trigger();
        settle(frame);
        undos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::printf("| step | median | slowest |\n|---|---|---|\n");
    report("move in the class view", moves);
    report("of it, events and painting after the step", painted);
    report("编辑 → 撤销", undos);
    return 0;
}
