// Writes screenshots of the main pages with a project open, for the
// documentation. Usage: kestrin-screenshots OUTPUT_FOLDER PROJECT
#include "common/clock.h"
#include "editing/print_sheets.h"
#include "editing/project_session.h"
#include "model/cell_ops.h"
#include "reports/quality_report.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/completion.h"
#include "scheduler/input_check.h"
#include "scheduler/scheduling_run.h"
#include "scheduler/school_generator.h"
#include "support/lesson_move.h"
#include "support/scratch_folder.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"
#include "ui/arr_feature_dialog.h"
#include "ui/blocked_slots_page.h"
#include "ui/chinese_font.h"
#include "ui/class_timetable_view.h"
#include "ui/completion_dialog.h"
#include "ui/data_entry_wizard.h"
#include "ui/double_period_page.h"
#include "ui/hand_arr_dlg.h"
#include "ui/help_pages.h"
#include "ui/help_window.h"
#include "ui/main_frame.h"
#include "ui/maxima_dialogs.h"
#include "ui/options_dialog.h"
#ifdef KESTRIN_WITH_CLOUD
#include "ui/qr_code_window.h"
#endif
#include "ui/quality_window.h"
#include "ui/restore_dialog.h"
#include "ui/room_dialogs.h"
#include "ui/sheet_printer.h"
#include "ui/statistics_windows.h"
#include "ui/sync_course_dialog.h"
#include "ui/teacher_timetable_view.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <iostream>

#include "electives_screenshots.h"
#ifdef KESTRIN_WITH_CLOUD
#include "copies_screenshots.h"
#endif

using namespace kestrin;

namespace {

void Save(QWidget& window, const std::filesystem::path& file) {
    QTest::qWait(150);
    if (!window.grab().save(QString::fromStdString(file.string())))
        std::cerr << "无法写入 " << file.string() << "\n";
    else
        std::cout << file.string() << "\n";
}

// The 编辑 menu open after two moves and one undo, so that 撤销 and 重做
// both name their step; both moves are undone afterwards. The menu is a
// window of its own, so the screen is taken.
void SaveEditMenu(ui::CMainFrame& frame, ClassEditSession& editing, const SchoolInfo& info,
                  const std::filesystem::path& file) {
    QMenu* menu = nullptr;
    for (QAction* a : frame.menuBar()->actions())
        if (a->text().startsWith(QString::fromUtf8("编辑"))) menu = a->menu();
    if (!menu || !testing::MoveOneLesson(editing, info, info.earlyPeriods + 1)) return;
    QAction* undo = frame.action(ui::cmd::Undo);
    const int moves = testing::MoveOneLesson(editing, info, info.earlyPeriods + 1) ? 2 : 1;
    undo->trigger();
    QTest::qWait(100);
    menu->popup(frame.menuBar()->mapToGlobal(frame.menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
    QTest::qWait(200);
    const QRect area = frame.frameGeometry();
    const QPixmap shot = frame.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height() / 2);
    if (!shot.save(QString::fromStdString(file.string())))
        std::cerr << "无法写入 " << file.string() << "\n";
    else
        std::cout << file.string() << "\n";
    menu->hide();
    if (moves == 2) undo->trigger();
}

// The print preview of the sheets, as "打印预览" shows it.
void SavePreview(QWidget& frame, const std::vector<PrintSheet>& sheets, const std::filesystem::path& file) {
    QPrinter printer(QPrinter::HighResolution);
    ui::SetUpPrinter(printer, sheets.front());
    QPrintPreviewDialog preview(&printer, &frame);
    preview.setWindowTitle(QString::fromUtf8("打印预览"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&sheets](QPrinter* target) { ui::PaintSheets(*target, sheets); });
    preview.resize(1100, 800);
    preview.show();
    Save(preview, file);
    preview.close();
}

// The condition pages and dialogs as the demo school has them.
void SaveConditionPages(ui::CMainFrame& frame, Prompter& prompter, const std::filesystem::path& out) {
    ui::CMainDlg* pages = frame.mainDlg();
    pages->showPage(ui::kPageExclusions);
    Save(frame, out / "page1-exclusions.png");
    pages->showPage(ui::kPageDoublePeriods);
    auto* doubles = qobject_cast<ui::CLinkCouDlg*>(pages->pageWidget(ui::kPageDoublePeriods));
    doubles->courseBox()->setCurrentText(QString::fromUtf8("语文"));
    Save(frame, out / "page2-double-periods.png");
    pages->showPage(ui::kPageMergedClasses);
    Save(frame, out / "page3-merged-classes.png");
    pages->showPage(ui::kPageClassBlocked);
    auto* classes = qobject_cast<ui::CClsConsDlg*>(pages->pageWidget(ui::kPageClassBlocked));
    classes->classes()->gradeBox()->setCurrentText(QString::fromUtf8("初一"));
    classes->showRow(QString::fromUtf8("初一(1)班"));
    Save(frame, out / "page4-class-blocked.png");
    pages->showPage(ui::kPageTeacherBlocked);
    qobject_cast<ui::CTcConsDlg*>(pages->pageWidget(ui::kPageTeacherBlocked))->showRow(QString::fromUtf8("何海燕"));
    Save(frame, out / "page5-teacher-blocked.png");

    SchoolModel& model = frame.session().model();
    ui::CSynCouDlg sync(model, prompter, &frame);
    sync.show();
    Save(sync, out / "dialog-sync-courses.png");
    sync.close();
    ui::CInputRoomDlg rooms(model, prompter, &frame);
    rooms.show();
    Save(rooms, out / "dialog-room-list.png");
    rooms.close();
    ui::CMaxCntDlg binding(model, prompter, &frame);
    binding.classes()->gradeBox()->setCurrentText(QString::fromUtf8("初一"));
    binding.classes()->tick(QString::fromUtf8("初一(1)班"), true);
    binding.classes()->tick(QString::fromUtf8("初一(2)班"), true);
    binding.show();
    Save(binding, out / "dialog-room-binding.png");
    binding.close();
}

// The three rule windows of the "设置" menu; the maximum windows with the
// drop-down list open over Tuesday's cell.
void SaveRuleWindows(SchoolModel& model, Prompter& prompter, QWidget* parent, const std::filesystem::path& out) {
    ui::CArrFeatureDlg grades(model, prompter, parent);
    grades.show();
    Save(grades, out / "dialog-placement-grades.png");
    grades.close();
    ui::CCouHourDistDlg courses(model, prompter, parent);
    courses.session().lists().clickValue(MaxKind::PerDay, 1);
    courses.panel()->redraw();
    courses.show();
    Save(courses, out / "dialog-course-maxima.png");
    courses.backButton()->click();
    ui::CTcMaxDlg teachers(model, prompter, parent);
    teachers.session().lists().clickValue(MaxKind::PerDay, 1);
    teachers.panel()->redraw();
    teachers.show();
    Save(teachers, out / "dialog-teacher-maxima.png");
    teachers.backButton()->click();
}

}  // namespace

// A run's progress nobody watches.
class SilentProgress final : public ProgressSink {
public:
    void post(int, std::optional<std::string>) override {}
};

// The pass with relaxing on a tight generated school (18 classes at 85 %
// load, where the run leaves 9 lessons pending and the rules 5): the window
// lists every relaxed lesson.
void SaveRelaxedCompletion(QWidget& parent, const std::filesystem::path& out) {
    SchoolShape shape;
    shape.grades = 3;
    shape.classesPerGrade = 6;
    shape.load = 0.85;
    shape.seed = 1;
    SchoolModel tight = GenerateSchool(shape);
    testing::ScriptedPrompter prompter;
    const SystemClock clock;
    SchedulingSettings settings;
    settings.seed = 1;
    if (!CheckSchedulingInput(tight, prompter, ui::HelpFolder().string())) return;
    ClearTimetables(tight);
    SchedulingRun run(tight, prompter, clock, settings);
    SilentProgress progress;
    RunScheduling(run, progress);
    CompletionSettings relax;
    relax.seed = 1;
    relax.relax = true;
    auto result = std::make_shared<CompletionResult>();
    ui::CCompleteProgDlg window(tight, relax, result, prompter, &parent);
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        if (!window.button()->isEnabled()) return;
        confirm.stop();
        Save(window, out / "completion-window-relaxed.png");
        window.button()->click();
    });
    confirm.start(20);
    window.exec();
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "用法：kestrin-screenshots 输出文件夹 项目文件\n";
        return 2;
    }
    QApplication app(argc, argv);
    std::cout << "字体：" << ui::UseChineseFont().toStdString() << "\n";
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);

    testing::ScratchFolder scratch;
    const std::filesystem::path project = scratch / "demo.qvtbx";
    std::filesystem::copy_file(argv[2], project);
    testing::ScriptedPrompter prompter;
    SystemClock clock;
    MemoryProfile profile;
    SetProfileNumber(profile, profile_keys::kTip, profile_keys::kNoTip, 1);
    SchoolModel model;
    testing::ScriptedFileChooser files;
    ProjectSession session(model, {prompter, clock, profile, scratch / "backups", scratch / "pkrw.data"});
    ui::CMainFrame frame(session, files);
    frame.resize(1600, 900);
    frame.show();
    frame.startUp(QString::fromStdString(project.string()));
    // Every step of the data-entry wizard, on the demo school.
    auto* wizard = qobject_cast<ui::CInputDataDlg*>(frame.mainDlg()->pageWidget(ui::kPageDataEntry));
    const char* const steps[] = {"page0-step1-school.png", "page0-step2-courses.png", "page0-step3-teachers.png",
                                 "page0-step4-hours.png", "page0-step5-assignment.png"};
    // The school's line, typed as an officer would; it heads the printed pages below.
    ui::SchoolStepPage* school = wizard->schoolStep();
    school->schoolName()->setText(QString::fromUtf8("砚川第一中学"));
    Q_EMIT school->schoolName()->editingFinished();
    school->schoolYear()->setText(QString::fromUtf8("2026-2027"));
    Q_EMIT school->schoolYear()->editingFinished();
    school->term()->setCurrentIndex(school->term()->findData(1));
    for (const char* step : steps) {
        if (step == steps[4]) {
            ui::AssignmentStepPage* assignment = wizard->assignmentStep();
            assignment->initials()->setText(QString::fromUtf8("w"));
            assignment->grid()->setCurrentCell(0, 0);
        }
        // The teacher page with every teacher's look-up code given.
        if (step == steps[2]) wizard->teacherStep()->renewCodesButton()->click();
        Save(frame, out / step);
        // Leaving the hours step asks "…远小于…是否返回修改？": take the hours as they are.
        if (step == steps[3]) prompter.answer(false);
        wizard->nextButton()->click();
    }
    prompter.dropAnswers();  // the steps that asked nothing leave their answer unused
#ifdef KESTRIN_WITH_CLOUD
    {
        ui::CQrCodeDlg qr("https://kebiao.example.cn/s/k7m2q9xa/", prompter, &frame);
        qr.show();
        Save(qr, out / "qr-code-window.png");
    }
#endif
    SaveConditionPages(frame, prompter, out);
    SaveRuleWindows(model, prompter, &frame, out);

    // With the scheduler built in, the timetables are those of a run.
    prompter.answer(true);
    frame.schedulingChoices().seed = 20240901;
    frame.autoSchedule();

    ui::CMainDlg* pages = frame.mainDlg();
    pages->showPage(ui::kPageClassTimetable);
    pages->classView()->selectClass(QString::fromUtf8("初一(1)班"));
    pages->teacherView()->showTeacher(QString::fromUtf8("王芳"), true);
    Save(frame, out / "page7-timetables.png");
    // A laptop's screen: lessons on two lines, the teacher list and week stay whole.
    frame.resize(1280, 800);
    Save(frame, out / "page7-timetables-1280x800.png");
    frame.resize(1600, 900);

    // A pinned lesson, then a selected lesson with the cells it may go to:
    // "可调" where the click goes through, "需确认" where it would ask.
    ui::CClsTabDlg* view = pages->classView();
    ClassEditSession& editing = view->editSession();
    const int firstPeriod = model.info.earlyPeriods + 1;
    for (int p = firstPeriod; p <= model.info.periodsPerDay; ++p) {
        if (editing.cellText(EditCell::slot(1, p)).empty()) continue;
        prompter.answer(true).answer(true).answer(true);
        if (editing.pin(1, p)) break;
    }
    prompter.dropAnswers();
    auto asksSomewhere = [&] {
        for (int d = 1; d <= model.info.daysPerWeek; ++d)
            for (int p = 1; p <= model.info.periodsPerDay; ++p)
                if (editing.asksAt(EditCell::slot(d, p))) return true;
        return false;
    };
    bool selected = false;
    for (const bool needBoth : {true, false})
        for (int d = 1; d <= model.info.daysPerWeek && !selected; ++d)
            for (int p = firstPeriod + 1; p <= model.info.periodsPerDay && !selected; ++p) {
                if (editing.cellText(EditCell::slot(d, p)).empty()) continue;
                selected = editing.click(d, p) == ClickOutcome::Selected && editing.targetCount() >= 6 &&
                           (!needBoth || asksSomewhere());
                if (!selected) editing.cancel();
            }
    view->refresh();
    Save(frame, out / "page7-editing.png");
    editing.cancel();

    // A teacher's lesson selected in the teacher view, its targets marked.
    ui::CTcTabDlg* teacherView = pages->teacherView();
    TeacherEditSession& teacherEditing = teacherView->editSession();
    // The lesson with the most targets, over every teacher.
    std::string bestTeacher;
    DayPeriod best;
    int most = 0;
    for (const Teacher& t : model.teachers)
        for (int d = 1; d <= model.info.daysPerWeek; ++d)
            for (int p = 1; p <= model.info.periodsPerDay; ++p) {
                if (t.timetable.at(d, p).empty()) continue;
                teacherEditing.selectTeacher(t.name);
                if (teacherEditing.click(d, p) == ClickOutcome::Selected && teacherEditing.targetCount() > most) {
                    most = teacherEditing.targetCount();
                    bestTeacher = t.name;
                    best = {d, p};
                }
                teacherEditing.cancel();
            }
    teacherView->showTeacher(QString::fromStdString(bestTeacher), true);
    if (best.found()) teacherEditing.click(best.day, best.period);
    if (const auto className = teacherEditing.takeClassToShow()) view->selectClass(QString::fromStdString(*className));
    teacherView->refresh();
    Save(frame, out / "page8-teacher-move.png");
    teacherEditing.cancel();
    SaveEditMenu(frame, editing, model.info, out / "edit-menu.png");

    pages->showPage(ui::kPageSchoolTable);
    Save(frame, out / "page9-school.png");

    ui::CMorArrSetDlg options(frame);
    options.show();
    Save(options, out / "options-dialog.png");
    options.close();

    ui::CCheckTabDlg quality(model, prompter, &frame);
    quality.show();
    Save(quality, out / "quality-report.png");
    quality.close();
    ui::CTcDistriDlg distribution(model, prompter, &frame);
    distribution.show();
    Save(distribution, out / "statistics-teacher-distribution.png");
    distribution.close();

    // Print previews: a class's week, the school's master view, the quality report.
    SavePreview(frame, {ClassWeekSheet(model, "初一(1)班")}, out / "print-preview.png");
    SavePreview(frame, SchoolTableSheets(model), out / "print-preview-school.png");
    SavePreview(frame, {QualitySheet(model, BuildQualityReport(model))}, out / "print-preview-quality.png");

    // "智能补排" beside "待排课自动放入": the demo with only 适合 slots and
    // the course maxima kept leaves lessons pending; the class with the most
    // of them, then the pass's window with its summary.
    const QualityMode qualityMode = model.options.qualityMode;
    model.options.qualityMode = QualityMode::HighPrecision;
    frame.schedulingChoices().ignoreMaximaWhenStuck = false;
    frame.schedulingChoices().seed = 2;
    prompter.answer(true).answer(false);  // run; the pass comes from the button
    frame.autoSchedule();
    pages->showPage(ui::kPageClassTimetable);
    const SchoolClass* mostPending = nullptr;
    for (const SchoolClass& c : model.classes)
        if (!mostPending || PendingCount(c) > PendingCount(*mostPending)) mostPending = &c;
    if (mostPending) view->selectClass(QString::fromStdString(mostPending->name));
    Save(frame, out / "page7-completion-button.png");
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        auto* window = qobject_cast<ui::CCompleteProgDlg*>(QApplication::activeModalWidget());
        if (!window || !window->button()->isEnabled()) return;
        confirm.stop();
        Save(*window, out / "completion-window.png");
        window->button()->click();
    });
    confirm.start(20);
    prompter.answer(false);  // lessons left: do not relax
    for (QPushButton* b : view->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8("智能补排")) b->click();
    confirm.stop();
    model.options.qualityMode = qualityMode;

    // Page 6: the first course of the first class pinned to Monday's first
    // day-time period for every class of the first grade, on cleared timetables.
    ClearTimetables(model);
    pages->showPage(ui::kPageFixedLessons);
    auto* fixedPage = qobject_cast<ui::CHandArrDlg*>(pages->pageWidget(ui::kPageFixedLessons));
    if (fixedPage && !model.grades.empty()) {
        FixedLessonPage& fixing = fixedPage->session();
        fixing.chooseGrade(model.grades.begin()->name);
        const std::vector<std::string> courses = fixing.courseNames();
        prompter.answer(true).answer(true).answer(true);
        if (!courses.empty()) fixing.chooseCourse(1, model.info.earlyPeriods + 1, courses.front());
        fixedPage->refresh();
    }
    Save(frame, out / "page6-fixed.png");

    // The help window on the shipped pages, and the restore dialog over the
    // backups this run wrote.
    ui::CHelpWindow help(&frame);
    help.showPage(QUrl::fromLocalFile(QString::fromStdString((ui::HelpFolder() / ui::help::kWorkflow).string())));
    help.show();
    Save(help, out / "help-window.png");
    help.close();
    session.backup();
    ui::CRestoreDlg restore(scratch / "backups", &frame);
    restore.show();
    Save(restore, out / "dialog-restore.png");
    restore.close();
    SaveRelaxedCompletion(frame, out);
    testing::SaveElectivesWindows(scratch.path(), out, [](QWidget& w, const std::filesystem::path& f) { Save(w, f); });
#ifdef KESTRIN_WITH_CLOUD
    testing::SaveCopiesWindows(frame, out, [](QWidget& w, const std::filesystem::path& f) { Save(w, f); });
#endif
    return 0;
}
