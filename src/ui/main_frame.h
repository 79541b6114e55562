// The main window: title, menus, tool bar, status bar and the working area
// (CMainDlg). It owns no data: every command goes to the project session or
// to a core operation, and the pages are shown afresh afterwards.
#pragma once

#include "editing/project_session.h"
#include "editing/run_outcome.h"
#include "exchange/timetable_export.h"
#include "ui/main_dlg.h"
#include "ui/scheduling_commands.h"
#include "ui/session_signals.h"
#include "ui/style_dialog.h"
#include "ui/template_dialog.h"

#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QUrl>

namespace kestrin::ui {

inline constexpr const char* kWindowTitle = "砚川排课软件V3.6.0";

// Command numbers of the menus, tool bar and start window.
namespace cmd {
enum : int {
    New = 57600,
    Open = 57601,
    Save = 57603,
    SaveAs = 57604,
    RecentFirst = 57616,
    Exit = 57665,
    About = 57664,
    PlacementFeature = 312,
    CourseMaxima = 32927,
    TeacherMaxima = 33015,
    ChooseClasses = 33007,
    SyncCourses = 33009,
    RenameClass = 33023,
    MoreSettings = 32984,
    ImportWorkbook = 32934,
    ExportWorkbook = 32933,
    ExportTimetables = 32935,
    DataTemplate = 33019,
    LegacyData = 32906,
    LegacyTimetables = 32908,
    LessonCounts = 32963,
    SlotQuery = 32966,
    TeacherDistribution = 32969,
    CourseDistribution = 32974,
    QualityStatistics = 33030,
    RoomList = 32976,
    RoomBinding = 32957,
    RoomTimetable = 32979,
    RoomStatistics = 32980,
    Workflow = 32847,
    Tutorial = 32875,
    SchedulingService = 32848,
    CheckConflicts = 32915,
    SavedLocations = 32954,
    RestoreData = 32961,
    StartWindow = 33013,
    ToolBar = 59392,
    StatusBar = 59393,
    LookFirst = 205,
    Cut = 57635,
    Copy = 57634,
    Paste = 57637,
    Print = 57607,
    PrintPreview = 57609,
    ExportPdf = 33101,
    Publish = 32987,
    QrCode = 32994,
    Withdraw = 33110,
    PublishToFolder = 33111,
    CodeSlips = 33112,
    Undo = 57643,
    Redo = 57644,
};
}  // namespace cmd

class ElectivesWindow;

class CMainFrame final : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(ProjectSession& session, ProjectFileChooser& files, QWidget* parent = nullptr);
    // Writes the last automatic backup.
    ~CMainFrame() override;

    // Shows the window with the size, place and timetable split it had when
    // it was last closed; maximised the first time.
    void showWithStoredLayout();

    // The rest of start-up once the window is there: the project named on
    // the command line, the settings, then page 0 or the start window.
    void startUp(const QString& commandLineFile);

    QAction* action(int id) const { return actions_.value(id); }
    CMainDlg* mainDlg() const { return mainDlg_; }
    ProjectSession& session() { return session_; }
    const std::string& summaryTemplatePath() const { return summaryTemplatePath_; }
    void setSummaryTemplatePath(std::string path) { summaryTemplatePath_ = std::move(path); }
    // The layout of exported timetables ("导出课表"), kept for the session.
    spreadsheet::TimetableExportMode& exportMode() { return exportMode_; }
    SchedulingChoices& schedulingChoices() { return scheduling_; }
    // The style of exported timetables, kept for the session.
    TimetableStyle& timetableStyle() { return timetableStyle_; }
    // Where "选择模版" asks for a file (the window's open dialog unless set).
    ProjectFileChooser& templateFiles() { return templateFiles_ ? *templateFiles_ : templateDialog_; }
    void setTemplateFiles(ProjectFileChooser& chooser) { templateFiles_ = &chooser; }
    // The last line of the last scheduling run.
    const QString& lastRunResult() const { return lastRunResult_; }
    // The status bar's account of the last run ("排课结束：已排…").
    QString runOutcomeText() const;
    // Puts the timetables' counts into that account: after a run, after a
    // completion pass and after its undo. The counts shown.
    RunOutcome showRunOutcome();

    // The commands (menu, tool bar, start window and navigation).
    void newProject();
    void openProject();
    void saveProject();
    void saveProjectAs();
    void openRecentFile(int index);
    // A file from the command line or dropped on the window.
    void openNamedFile(const QString& file);
    // Files dropped on the window: one is opened, more are refused.
    void openDroppedFiles(const QList<QUrl>& urls);
    void showStartWindow();
    void checkConflicts();
    void renameClass();
    void restoreData();
    void showSavedLocations();
    void autoSchedule();
    void clearTimetables();
    // 设置 → 选班排课: the electives window, made on first use, beside the main window.
    void showElectives();
    ElectivesWindow* electivesWindow() const { return electives_; }
    // 编辑 → 撤销 / 重做: the project's latest step, whatever page made it.
    void undoStep();
    void redoStep();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void createEditMenu();
    // The project session told what changed: the pages, the edit commands
    // and the status bar follow.
    void followChange(const ChangeFlags& flags);
    // 撤销 / 重做 enabled while there is a step to take, their tips naming it.
    void updateEditCommands();
    void createToolBar();
    void createStatusBar();
    QAction* addCommand(QMenu* menu, int id, const char* text, const char* prompt);
    void addStyleMenu(QMenu* view);
    // A statistics or report window over the project, modal.
    template <class Window>
    void showReportWindow();
    // A rule window that writes the school as it goes: all it changed is one step.
    template <class Window>
    void showRecordedWindow(const char* stepName);
    void applyStoredStyle();
    void updateRecentFiles();
    // After a flow changed the project: pages shown afresh, the status bar.
    void projectChanged(bool showFirstPage);
    void updateStatusPanes();
    void storeLayout();
    void openHelp(const char* page);

    ProjectSession& session_;
    ProjectFileChooser& files_;
    SessionSignals* signals_ = nullptr;
    CMainDlg* mainDlg_ = nullptr;
    ElectivesWindow* electives_ = nullptr;
    QMap<int, QAction*> actions_;
    QLabel* projectPane_ = nullptr;
    QLabel* schoolPane_ = nullptr;
    // The last run's outcome, with the completion passes since, until the
    // project changes.
    QLabel* runPane_ = nullptr;
    std::string summaryTemplatePath_;
    SchedulingChoices scheduling_;
    TimetableStyle timetableStyle_;
    spreadsheet::TimetableExportMode exportMode_ = spreadsheet::TimetableExportMode::FilePerTimetable;
    TemplateFileDialog templateDialog_;
    ProjectFileChooser* templateFiles_ = nullptr;
    QString lastRunResult_;
    bool exitPrepared_ = false;
};

}  // namespace kestrin::ui
