/*
 * The main window: it hosts CMainDlg as its central widget, turns that widget's request signals
 * into scheduling, clearing, export and completion commands, and follows every session change
 * through SessionSignals into followChange. Project operations (new, open, recent, start window,
 * restore, drop) go through ProjectSession and, unless cancelled, end in projectChanged, which
 * resets editing and refreshes the views and status panes. The run pane either shows a run's
 * outcome or the clash and lesson-count line, and followChange keeps whichever is shown current.
 * The window layout is stored in the profile as base64 on close and read back by
 * showWithStoredLayout.
 */
#include "ui/main_frame.h"

#include "editing/print_sheets.h"
#include "editing/run_outcome.h"
#include "reports/conflict_check.h"
#include "ui/completion_commands.h"
#include "ui/data_entry_wizard.h"
#include "ui/electives_window.h"
#include "ui/help_pages.h"
#include "ui/rename_class_dialog.h"
#include "ui/restore_dialog.h"
#include "ui/saved_locations_dialog.h"
#include "ui/start_dialog.h"
#include "ui/timetable_commands.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>

namespace kestrin::ui {
namespace {

// The run pane outside a run's outcome: a clash while the timetables
// disagree, else the lessons placed and pending.
QString timetableLine(const ProjectSession& session) {
    // An empty clash line means the class and teacher timetables agree, so the lesson count is
    // shown instead.
    const std::string clash = session.clashLine();
    return QString::fromStdString(clash.empty() ? LessonCountLine(session.model()) : clash);
}

// Shown when more than one file is dropped on the window at once.
constexpr const char* kOneFileOnly = "暂时不支持多文件拖拽操作";

// Where the window's layout is kept between runs (Qt's own state, base64).
constexpr const char* kLayoutSection = "WindowLayout";
constexpr const char* kGeometryKey = "Geometry";
constexpr const char* kToolBarsKey = "State";
constexpr const char* kTimetableSplitKey = "TimetableSplit";

// An empty text decodes to an empty array, and Qt's restore calls reject an empty array.
QByteArray storedBytes(const Profile& profile, const char* key) {
    return QByteArray::fromBase64(QByteArray::fromStdString(profile.text(kLayoutSection, key)));
}

void storeBytes(Profile& profile, const char* key, const QByteArray& bytes) {
    profile.setText(kLayoutSection, key, bytes.toBase64().toStdString());
}

// Layout constants are drawn for a 1920-pixel-wide screen.
double HorizontalScale() {
    // Example widths: 1920 gives 1.0, 1280 gives about 0.667, 1024 gives 0.533 raised to 0.6, and
    // 3840 gives 2.0. With no primary screen the scale is 1.0.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::max(0.6, screen->size().width() / 1920.0) : 1.0;
}

}  // namespace

CMainFrame::CMainFrame(ProjectSession& session, ProjectFileChooser& files, QWidget* parent)
    : QMainWindow(parent), session_(session), files_(files) {
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    setAcceptDrops(true);
    mainDlg_ = new CMainDlg(session_.model(), session_.prompter(), HorizontalScale(), this);
    // Attached straight after construction, before any page exists, because CMainDlg hooks the
    // history only into pages made after this call.
    mainDlg_->attachHistory(session_.history());
    signals_ = new SessionSignals(session_, this);
    // Every session change reaches the pages, the run pane and the edit commands through
    // followChange.
    connect(signals_, &SessionSignals::changed, this, &CMainFrame::followChange);
    setCentralWidget(mainDlg_);
    createMenus();
    createToolBar();
    createStatusBar();
    applyStoredStyle();
    updateRecentFiles();
    connect(mainDlg_, &CMainDlg::scheduleRequested, this, &CMainFrame::autoSchedule);
    connect(mainDlg_, &CMainDlg::completeRequested, this, [this] { RunCompletionButton(*this); });
    connect(mainDlg_, &CMainDlg::clearRequested, this, &CMainFrame::clearTimetables);
    connect(mainDlg_, &CMainDlg::exportRequested, this, [this] { RunTimetableExport(*this); });
    templateDialog_.setParentWindow(this);
    connect(mainDlg_, &CMainDlg::templateRequested, this, [this] { RunTemplateDialog(*this); });
    connect(mainDlg_, &CMainDlg::styleRequested, this, [this] { RunStyleDialog(*this); });
    // A project made by "新建" is written as soon as it has its first grade.
    connect(mainDlg_, &CMainDlg::schoolStepLeft, this, [this] {
        // Recent files are updated only when the save actually happened; the status panes are
        // updated in every case, so the project pane shows a new path.
        if (session_.saveNewProject() == FlowResult::Done) updateRecentFiles();
        updateStatusPanes();
    });
    resize(1280, 800);
}

// The session is backed up whenever the window is destroyed, whether or not the project was saved.
CMainFrame::~CMainFrame() { session_.backup(); }

void CMainFrame::showWithStoredLayout() {
    const Profile& profile = session_.profile();
    // Toolbar state and the timetable split are applied before the window is shown. When no
    // geometry was stored or it fails to restore, the window opens maximized.
    restoreState(storedBytes(profile, kToolBarsKey));
    mainDlg_->setTimetableSplit(storedBytes(profile, kTimetableSplitKey));
    if (restoreGeometry(storedBytes(profile, kGeometryKey)))
        show();
    else
        showMaximized();
}

void CMainFrame::storeLayout() {
    Profile& profile = session_.profile();
    storeBytes(profile, kGeometryKey, saveGeometry());
    storeBytes(profile, kToolBarsKey, saveState());
    storeBytes(profile, kTimetableSplitKey, mainDlg_->timetableSplit());
}

// A file named on the command line is opened before anything else, and that open already runs
// projectChanged. The start window appears only when there is no such file and the tip setting is
// 0 or less (0 by default).
void CMainFrame::startUp(const QString& commandLineFile) {
    if (!commandLineFile.isEmpty()) openNamedFile(commandLineFile);
    Profile& profile = session_.profile();
    const int noTip = ProfileNumber(profile, profile_keys::kTip, profile_keys::kNoTip, 0);
    const std::string summary = profile.text(profile_keys::kSummaryTemplateSection, profile_keys::kSummaryTemplateFile);
    // An empty stored path leaves summaryTemplatePath_ unchanged.
    if (!summary.empty()) summaryTemplatePath_ = summary;
    projectChanged(false);
    if (noTip > 0 || !commandLineFile.isEmpty())
        mainDlg_->showPage(kPageDataEntry);
    else
        showStartWindow();
}

void CMainFrame::projectChanged(bool showFirstPage) {
    // The class view forgets its selection before the views are refreshed, so no stale selection
    // points into the replaced timetables.
    mainDlg_->resetEditing();
    if (showFirstPage)
        if (auto* wizard = qobject_cast<CInputDataDlg*>(mainDlg_->pageWidget(kPageDataEntry))) wizard->restartWizard();
    mainDlg_->refreshViews();
    // Timetables that clash say so until a command finds them mended.
    runPane_->setText(timetableLine(session_));
    if (showFirstPage) mainDlg_->showPage(kPageDataEntry);
    updateRecentFiles();
    updateStatusPanes();
}

void CMainFrame::followChange(const ChangeFlags& flags) {
    mainDlg_->showChange(flags);
    // After a run the pane keeps its outcome line current (placed, pending, clashes); else it
    // names a clash when the class and teacher timetables disagree.
    if (flags.touchesTimetables()) {
        // An outcome line starting with "排课结束" is recomputed from the model after the change; any
        // other text is replaced with the clash or count line.
        if (runPane_->text().startsWith(QString::fromUtf8("排课结束")))
            showRunOutcome();
        else
            runPane_->setText(timetableLine(session_));
    }
    updateEditCommands();
    updateStatusPanes();
}

// Undo and redo take their enabled state and tip from the project history each time it changes.
// Commands without an action are skipped.
void CMainFrame::updateEditCommands() {
    const ProjectHistory& history = session_.history();
    const struct {
        int id;
        bool enabled;
        std::string tip;
        const char* key;
    } commands[] = {{cmd::Undo, history.undoCount() > 0, history.undoTip(), "(&U)"},
                    {cmd::Redo, history.redoCount() > 0, history.redoTip(), "(&R)"}};
    for (const auto& c : commands) {
        QAction* a = actions_.value(c.id);
        if (!a) continue;
        const QString tip = QString::fromStdString(c.tip);
        a->setEnabled(c.enabled);
        a->setToolTip(tip);
        a->setStatusTip(tip);
        // The menu names the step too; the tool buttons keep their short text.
        a->setText(QString(tip).replace('&', QStringLiteral("&&")) + QString::fromUtf8(c.key));
    }
}

void CMainFrame::showElectives() {
    // Made once and subscribed to session changes; later calls only show and raise the same
    // window.
    if (!electives_) {
        electives_ = new ElectivesWindow(session_, this);
        connect(signals_, &SessionSignals::changed, electives_, &ElectivesWindow::followChange);
    }
    electives_->show();
    electives_->raise();
    electives_->activateWindow();
}

void CMainFrame::undoStep() {
    // The step is read before undoing, because afterwards nextUndo names a different step. The run
    // pane is refreshed only when the undone step was a completion pass and the undo succeeded.
    const EditCommand* step = session_.history().nextUndo();
    const bool completion = step && IsCompletionStep(step->text());
    if (session_.undo() && completion) showRunOutcome();
}

void CMainFrame::redoStep() {
    // Same order as undoStep: the next redo step is checked before redo moves past it.
    const EditCommand* step = session_.history().nextRedo();
    const bool completion = step && IsCompletionStep(step->text());
    if (session_.redo() && completion) showRunOutcome();
}

void CMainFrame::updateStatusPanes() {
    const std::filesystem::path& path = session_.currentProjectPath();
    projectPane_->setText(path.empty() ? QString::fromUtf8("未保存的项目")
                                       : QString::fromUtf8("项目：") + QString::fromStdString(path.string()));
    const SchoolModel& m = session_.model();
    const std::string school = m.info.termLine();
    // Example: "<term line>  12个班级，30位教师"; without a term line the counts stand alone.
    schoolPane_->setText((school.empty() ? QString() : QString::fromStdString(school) + QString::fromUtf8("  ")) +
                         QString::fromUtf8("%1个班级，%2位教师")
                             .arg(static_cast<int>(m.classes.size()))
                             .arg(static_cast<int>(m.teachers.size())));
}

void CMainFrame::updateRecentFiles() {
    const std::vector<std::string> files = session_.recentFiles();
    // The actions cmd::RecentFirst to RecentFirst + kMaxRecentFiles - 1 are reused; those past the
    // list's end are hidden. Example: the first entry reads "&1 <path>".
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        QAction* a = actions_.value(cmd::RecentFirst + i);
        const bool used = i < static_cast<int>(files.size());
        a->setVisible(used);
        if (used) a->setText(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[i])));
    }
}

void CMainFrame::newProject() {
    // Only Done refreshes, whereas the open commands refresh on any result other than Cancelled.
    if (session_.newProject(files_) == FlowResult::Done) projectChanged(true);
}

void CMainFrame::openProject() {
    if (session_.openProject(files_) == FlowResult::Cancelled) return;
    projectChanged(true);
}

void CMainFrame::saveProject() {
    session_.save(files_);
    // Runs whatever the save's outcome, so the panes and recent files follow any new path.
    projectChanged(false);
}

void CMainFrame::saveProjectAs() {
    session_.saveAs(files_);
    projectChanged(false);
}

void CMainFrame::openRecentFile(int index) {
    const std::vector<std::string> files = session_.recentFiles();
    // An index outside the current list does nothing.
    if (index < 0 || index >= static_cast<int>(files.size())) return;
    if (session_.openRecentFile(files[index], files_) == FlowResult::Cancelled) return;
    projectChanged(true);
}

void CMainFrame::openNamedFile(const QString& file) {
    if (session_.openNamedProject(file.toStdString(), files_) == FlowResult::Cancelled) return;
    projectChanged(true);
}

void CMainFrame::showStartWindow() {
    CStartDlg start(session_.profile(), session_.services().recentTaskFile, this);
    // Closing the start window without a choice still shows the data-entry page.
    if (start.exec() != QDialog::Accepted) {
        mainDlg_->showPage(kPageDataEntry);
        return;
    }
    switch (start.choice()) {
        case CStartDlg::Choice::NewProject: newProject(); break;
        case CStartDlg::Choice::OpenProject: openProject(); break;
        case CStartDlg::Choice::RecentTask:
            // Opening a recent task refreshes the window unless it was cancelled.
            if (session_.openRecentTask(start.chosenTask(), files_) != FlowResult::Cancelled) projectChanged(true);
            break;
        case CStartDlg::Choice::None: break;
    }
    // Every choice ends on the data-entry page, even after newProject or openProject have already
    // shown it.
    mainDlg_->showPage(kPageDataEntry);
}

void CMainFrame::checkConflicts() { CheckConflicts(session_.model(), true, &session_.prompter()); }

void CMainFrame::renameClass() {
    // The rename runs inside one recorded step covering all sections; the lambda reports whether
    // any class was renamed.
    session_.record("修改班级名称", kAllSections, [this] {
        CRenameClassDlg dialog(session_.model(), session_.prompter(), this);
        dialog.exec();
        return dialog.renamedAny();
    });
}

void CMainFrame::restoreData() {
    CRestoreDlg dialog(BackupFolderOf(session_.model(), session_.services().defaultBackupFolder), this);
    // A rejected dialog or an empty choice restores nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().empty()) return;
    if (session_.restore(dialog.chosen(), files_) == FlowResult::Cancelled) return;
    projectChanged(true);
}

void CMainFrame::showSavedLocations() {
    CSavedLocationsDlg dialog(session_.profile(), this);
    dialog.exec();
}

void CMainFrame::autoSchedule() {
    const SchedulingRunEnd run = RunSchedulingCommand(*this, scheduling_);
    // An empty result line means no outcome to show, so the method returns right after the refresh
    // below.
    lastRunResult_ = run.resultLine;
    // New timetables: the views start afresh and so does the history.
    session_.startNewHistory("自动排课");
    projectChanged(false);
    if (lastRunResult_.isEmpty()) return;
    // The progress window has closed: the outcome stays in the status bar.
    RunOutcome outcome = showRunOutcome();
    // Lessons left pending may still fit under every rule when others move;
    // each pass is then an undo step of the new history.
    if (run.completionMayFollow && !OfferCompletion(*this, CompletionSeed(*this)).empty()) outcome = showRunOutcome();
    // The outcome stays until the officer closes it: where the pending lessons
    // wait, then placed, pending and clashes.
    const std::string where = outcome.pendingMessage.empty() ? std::string() : outcome.pendingMessage + "\n";
    // The message shows the pending-lesson text first, only when there is one, followed by the
    // status line.
    session_.prompter().inform(where + outcome.statusLine, kAppTitle);
}

QString CMainFrame::runOutcomeText() const { return runPane_->text(); }

RunOutcome CMainFrame::showRunOutcome() {
    // The outcome is always derived from the model as it stands now, not from the last run's
    // result line.
    RunOutcome outcome = SummariseRun(session_.model());
    runPane_->setText(QString::fromStdString(outcome.statusLine));
    return outcome;
}

void CMainFrame::clearTimetables() {
    // A cancelled or failed clear leaves the history and views untouched.
    if (!RunClearCommand(*this)) return;
    session_.startNewHistory("清空课表");
    projectChanged(false);
}

void CMainFrame::openHelp(const char* page) {
    // The message names the full path that was looked for.
    if (!OpenHelpPage(page))
        session_.prompter().inform("没有找到帮助页面：" + (HelpFolder() / page).string(), kAppTitle);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // exitPrepared_ stops a second close event from asking the session again; the layout is stored
    // on every accepted close.
    if (!exitPrepared_) {
        if (!session_.prepareExit(files_)) {
            event->ignore();  // the user kept the window to go on working
            return;
        }
        exitPrepared_ = true;
    }
    storeLayout();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying URLs are accepted; everything else is refused.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    openDroppedFiles(event->mimeData()->urls());
}

void CMainFrame::openDroppedFiles(const QList<QUrl>& urls) {
    // Several files are refused as a whole. A single non-local URL or an empty list is ignored
    // without a message.
    if (urls.size() > 1) {
        session_.prompter().inform(kOneFileOnly, kAppTitle);
        return;
    }
    if (!urls.isEmpty() && urls.front().isLocalFile()) openNamedFile(urls.front().toLocalFile());
}

}  // namespace kestrin::ui
