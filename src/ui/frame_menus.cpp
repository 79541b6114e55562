// The main window's menus, tool bar and status bar.
#include "ui/main_frame.h"

#include "common/profile.h"
#include "ui/arr_feature_dialog.h"
#include "ui/clipboard_commands.h"
#include "ui/condition_commands.h"
#include "ui/data_commands.h"
#include "ui/legacy_commands.h"
#include "ui/maxima_dialogs.h"
#include "ui/options_dialog.h"
#include "ui/print_commands.h"
#ifdef KESTRIN_WITH_CLOUD
#include "ui/copies_commands.h"
#include "ui/publish_commands.h"
#endif
#include "ui/quality_window.h"
#include "ui/room_windows.h"
#include "ui/statistics_windows.h"
#include "ui/timetable_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>

namespace kestrin::ui {
// Runs a report dialog modally over the project's model and prompter. The dialog lives on the
// stack and is destroyed when exec returns.
template <class Window>
void CMainFrame::showReportWindow() {
    Window window(session_.model(), session_.prompter(), this);
    window.exec();
}

// Wraps the modal dialog in one recorded step named stepName over every model section. The lambda
// returns true whatever the dialog did.
template <class Window>
void CMainFrame::showRecordedWindow(const char* stepName) {
    session_.record(stepName, kAllSections, [&] {
        showReportWindow<Window>();
        return true;
    });
}

// Registers a command: the action keeps its id both as data and in actions_, so createToolBar can
// look it up by id. A null menu creates the action without placing it in any menu.
QAction* CMainFrame::addCommand(QMenu* menu, int id, const char* text, const char* prompt) {
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setStatusTip(QString::fromUtf8(prompt));
    action->setData(id);
    if (menu) menu->addAction(action);
    // insert replaces any action already stored under the same id.
    actions_.insert(id, action);
    return action;
}

void CMainFrame::createMenus() {
    QMenu* file = menuBar()->addMenu(QString::fromUtf8("文件(&F)"));
    // New, Open, Save and Print get Ctrl shortcuts; Save As has none.
    QAction* a = addCommand(file, cmd::New, "新建(&N)", "创建一个新的排课项目");
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(a, &QAction::triggered, this, &CMainFrame::newProject);
    a = addCommand(file, cmd::Open, "打开(&O)...", "打开一个已有的排课项目");
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(a, &QAction::triggered, this, &CMainFrame::openProject);
    a = addCommand(file, cmd::Save, "保存(&S)", "保存当前的排课项目");
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(a, &QAction::triggered, this, &CMainFrame::saveProject);
    a = addCommand(file, cmd::SaveAs, "另存为(&A)...", "把当前的排课项目保存为新的文件");
    connect(a, &QAction::triggered, this, &CMainFrame::saveProjectAs);
    file->addSeparator();
    a = addCommand(file, cmd::Print, "打印(&P)...", "打印当前页面的课表");
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Print, preview and PDF export share RunPrintCommand and differ only in the PrintOutput they
    // pass.
    connect(a, &QAction::triggered, this, [this] { RunPrintCommand(*this, PrintOutput::Printer); });
    a = addCommand(file, cmd::PrintPreview, "打印预览(&V)", "预览打印出来的课表");
    connect(a, &QAction::triggered, this, [this] { RunPrintCommand(*this, PrintOutput::Preview); });
    a = addCommand(file, cmd::ExportPdf, "导出PDF...", "把当前页面的课表导出为PDF文件");
    connect(a, &QAction::triggered, this, [this] { RunPrintCommand(*this, PrintOutput::Pdf); });
    file->addSeparator();
    QMenu* recent = file->addMenu(QString::fromUtf8("最近的文件"));
    // Creates one action per recent-file slot, each starting with empty text. The slot index i is
    // captured so that openRecentFile receives it.
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        a = addCommand(recent, cmd::RecentFirst + i, "", "打开最近使用的排课项目");
        connect(a, &QAction::triggered, this, [this, i] { openRecentFile(i); });
    }
    file->addSeparator();
    a = addCommand(file, cmd::Exit, "退出(&X)", "退出排课软件");
    connect(a, &QAction::triggered, this, &QWidget::close);

    // The edit menu sits between the file and settings menus because menus appear in the order
    // they are added.
    createEditMenu();

    QMenu* settings = menuBar()->addMenu(QString::fromUtf8("设置(&S)"));
    a = addCommand(settings, cmd::PlacementFeature, "排课特征(课程不排)", "查看和修改每门课程在每一节的排课特征");
    // The three settings dialogs run as recorded steps through showRecordedWindow, unlike the
    // statistics dialogs further down.
    connect(a, &QAction::triggered, this, [this] { showRecordedWindow<CArrFeatureDlg>("排课特征"); });
    a = addCommand(settings, cmd::CourseMaxima, "课程最大排课次数设置", "设置课程每天和每节最多安排的次数");
    connect(a, &QAction::triggered, this, [this] { showRecordedWindow<CCouHourDistDlg>("课程最大排课次数设置"); });
    a = addCommand(settings, cmd::TeacherMaxima, "教师最大排课次数设置", "设置教师每天和每节最多安排的次数");
    connect(a, &QAction::triggered, this, [this] { showRecordedWindow<CTcMaxDlg>("教师最大排课次数设置"); });
    a = addCommand(settings, cmd::ChooseClasses, "选班排课",
                   "录入学生选科，设置走班，分班并划分走班时段，查看和打印学生课表");
    connect(a, &QAction::triggered, this, &CMainFrame::showElectives);
    a = addCommand(settings, cmd::SyncCourses, "课程同步", "设置同一节次上课的班级与课程");
    connect(a, &QAction::triggered, this, [this] { RunSyncCourses(*this); });
    a = addCommand(settings, cmd::RenameClass, "修改班级名称", "修改班级的名称，教师课表随之更新");
    connect(a, &QAction::triggered, this, &CMainFrame::renameClass);
    a = addCommand(settings, cmd::MoreSettings, "更多设置", "设置排课质量、进度、集中安排、导出方式和路径");
    // CMorArrSetDlg takes the whole main frame and runs modally outside any recorded step.
    connect(a, &QAction::triggered, this, [this] {
        CMorArrSetDlg dialog(*this);
        dialog.exec();
    });

    QMenu* data = menuBar()->addMenu(QString::fromUtf8("数据(&D)"));
    a = addCommand(data, cmd::ImportWorkbook, "从excel导入", "从数据工作簿导入全部数据（将替换现有数据）");
    connect(a, &QAction::triggered, this, [this] {
        // The import is one recorded step over all sections, and the lambda hands
        // RunImportCommand's result to record. projectChanged(true) runs only when record returns
        // true.
        if (session_.record("从excel导入", kAllSections, [this] { return RunImportCommand(*this); }))
            projectChanged(true);
    });
    a = addCommand(data, cmd::ExportWorkbook, "导出到excel", "把全部数据导出到数据工作簿");
    connect(a, &QAction::triggered, this, [this] { RunExportCommand(*this); });
    a = addCommand(data, cmd::ExportTimetables, "导出课表到excel", "把全部课表导出到工作簿");
    connect(a, &QAction::triggered, this, [this] { RunTimetableExport(*this); });
    a = addCommand(data, cmd::DataTemplate, "创建数据模板", "把全部数据导出到数据工作簿，作为录入模板");
    // The template command runs the same RunExportCommand as 导出到excel.
    connect(a, &QAction::triggered, this, [this] { RunExportCommand(*this); });
    data->addSeparator();
    a = addCommand(data, cmd::LegacyData, "从文件中恢复已经录入的数据和设置的条件",
                   "从旧版数据文件夹重新读取学校数据和排课条件（将替换现有数据）");
    connect(a, &QAction::triggered, this, [this] {
        // Restoring data and conditions calls projectChanged(true), like the workbook import.
        // Restoring only the timetables, below, calls projectChanged(false).
        if (session_.record("从文件中恢复数据和条件", kAllSections, [this] { return RunLegacyDataRestore(*this); }))
            projectChanged(true);
    });
    a = addCommand(data, cmd::LegacyTimetables, "从文件中恢复课表",
                   "从旧版数据文件夹重新读取班级课表、教师课表和待排课程");
    connect(a, &QAction::triggered, this, [this] {
        if (session_.record("从文件中恢复课表", kAllSections, [this] { return RunLegacyTimetableRestore(*this); }))
            projectChanged(false);
    });

    QMenu* stats = menuBar()->addMenu(QString::fromUtf8("统计(&T)"));
    a = addCommand(stats, cmd::LessonCounts, "课时统计", "统计每位教师的课时");
    // Statistics windows run through showReportWindow, without a recorded step.
    connect(a, &QAction::triggered, this, [this] { showReportWindow<CCountCourseDlg>(); });
    a = addCommand(stats, cmd::SlotQuery, "上课速查", "查询某一节次谁在上课、谁没有课");
    connect(a, &QAction::triggered, this, [this] { showReportWindow<CFindTabDlg>(); });
    a = addCommand(stats, cmd::TeacherDistribution, "教师课表分布", "统计每位教师的课在各节次和各天的分布");
    connect(a, &QAction::triggered, this, [this] { showReportWindow<CTcDistriDlg>(); });
    a = addCommand(stats, cmd::CourseDistribution, "课程分布", "统计每门课程在各节次和各天的分布");
    connect(a, &QAction::triggered, this, [this] { showReportWindow<CCouDistDlg>(); });
    a = addCommand(stats, cmd::QualityStatistics, "课表质量统计", "按设置的条件检查课表质量");
    connect(a, &QAction::triggered, this, [this] { showReportWindow<CCheckTabDlg>(); });

    QMenu* rooms = menuBar()->addMenu(QString::fromUtf8("公共教室(&R)"));
    a = addCommand(rooms, cmd::RoomList, "公共教室维护", "添加、修改和删除公共教室及其容量");
    // Room list and room binding run through helpers that take the whole main frame.
    connect(a, &QAction::triggered, this, [this] { RunRoomList(*this); });
    a = addCommand(rooms, cmd::RoomBinding, "公共教室设置", "把班级的课程绑定到公共教室");
    connect(a, &QAction::triggered, this, [this] { RunRoomBinding(*this); });
    a = addCommand(rooms, cmd::RoomTimetable, "公共教室课表", "查看公共教室一周的课");
    connect(a, &QAction::triggered, this, [this] {
        // The room timetable and room statistics dialogs take only the model, not the prompter, so
        // they are built here rather than through showReportWindow.
        CRoomTabDlg window(session_.model(), this);
        window.exec();
    });
    a = addCommand(rooms, cmd::RoomStatistics, "公共教室课时统计", "统计每个公共教室的课时");
    connect(a, &QAction::triggered, this, [this] {
        CRoomCountDlg window(session_.model(), this);
        window.exec();
    });

    QMenu* tools = menuBar()->addMenu(QString::fromUtf8("工具(&U)"));
    a = addCommand(tools, cmd::CheckConflicts, "冲突检测", "检查班级课表与教师课表是否一致");
    connect(a, &QAction::triggered, this, &CMainFrame::checkConflicts);
    a = addCommand(tools, cmd::SavedLocations, "路径找回", "查看排课数据和课表保存在哪里");
    connect(a, &QAction::triggered, this, &CMainFrame::showSavedLocations);
    a = addCommand(tools, cmd::RestoreData, "恢复数据", "从自动备份中恢复排课数据");
    connect(a, &QAction::triggered, this, &CMainFrame::restoreData);
    a = addCommand(tools, cmd::StartWindow, "显示提示窗口", "显示启动时的提示窗口");
    connect(a, &QAction::triggered, this, &CMainFrame::showStartWindow);
#ifdef KESTRIN_WITH_CLOUD
    // Everything up to the matching endif exists only in builds that define KESTRIN_WITH_CLOUD.
    tools->addSeparator();
    a = addCommand(tools, cmd::Publish, "课表发布", "把课表发布到学校的课表查询服务器，教师凭查询码在手机上查看");
    connect(a, &QAction::triggered, this, [this] {
        // projectChanged(false) follows a publish only when RunPublish returns true.
        if (RunPublish(*this)) projectChanged(false);
    });
    a = addCommand(tools, cmd::Withdraw, "撤销发布", "让课表查询服务器不再提供本校课表");
    connect(a, &QAction::triggered, this, [this] { RunWithdraw(*this); });
    a = addCommand(tools, cmd::QrCode, "课表查询二维码", "显示、保存和打印本校课表查询地址的二维码");
    connect(a, &QAction::triggered, this, [this] { RunQrCodeWindow(*this); });
    a = addCommand(tools, cmd::CodeSlips, "教师查询码", "打印每位教师的查询码纸条（姓名、查询码、查询地址和二维码）");
    connect(a, &QAction::triggered, this, [this] { RunCodeSlips(*this); });
    // The main dialog's codeSlipsRequested signal opens the same code slips as this menu command.
    connect(mainDlg_, &CMainDlg::codeSlipsRequested, this, [this] { RunCodeSlips(*this); });
    a = addCommand(tools, cmd::PublishToFolder, "发布到文件夹", "把学校首页和各班课表写成网页文件（不含教师课表）");
    connect(a, &QAction::triggered, this, [this] { RunPublishToFolder(*this); });
    tools->addSeparator();
    a = addCommand(tools, kUploadCommand, "上传", "把保存的项目文件作为一份副本保存到学校的服务器");
    connect(a, &QAction::triggered, this, [this] { RunUpload(*this); });
    a = addCommand(tools, kDownloadCommand, "下载", "列出学校服务器上的项目副本，把其中一份下载到文件");
    connect(a, &QAction::triggered, this, [this] { RunDownloadWindow(*this); });
    a = addCommand(tools, kCheckUpdateCommand, "检测更新", "向学校的服务器查询新版本，需要时下载安装包");
    connect(a, &QAction::triggered, this, [this] { RunCheckUpdate(*this); });
    // InstallUploadAfterSave is called once, while the menus are built.
    InstallUploadAfterSave(*this);
#endif

    QMenu* view = menuBar()->addMenu(QString::fromUtf8("视图(&V)"));
    a = addCommand(view, cmd::ToolBar, "工具栏", "显示或隐藏工具栏");
    // The tool bar action is only made checkable here. Its toggled signal is connected to the bar
    // in createToolBar, which needs this action to exist already.
    a->setCheckable(true);
    a->setChecked(true);
    a = addCommand(view, cmd::StatusBar, "状态栏", "显示或隐藏状态栏");
    a->setCheckable(true);
    a->setChecked(true);
    // Unchecking 状态栏 hides the status bar through setVisible(false).
    connect(a, &QAction::toggled, statusBar(), &QWidget::setVisible);
    addStyleMenu(view);

    QMenu* help = menuBar()->addMenu(QString::fromUtf8("帮助(&H)"));
    a = addCommand(help, cmd::Workflow, "操作流程", "查看排课的操作流程");
    // Each help command opens its page by file name through openHelp.
    connect(a, &QAction::triggered, this, [this] { openHelp("czlc.html"); });
    a = addCommand(help, cmd::Tutorial, "使用教程", "查看使用教程");
    connect(a, &QAction::triggered, this, [this] { openHelp("syjc.html"); });
    a = addCommand(help, cmd::SchedulingService, "代排服务", "了解代排服务");
    connect(a, &QAction::triggered, this, [this] { openHelp("dpfw.html"); });
    help->addSeparator();
    a = addCommand(help, cmd::About, "关于砚川排课软件(&A)...", "显示程序信息和版本号");
    // About shows a fixed message through the project's prompter rather than a dialog of its own.
    connect(a, &QAction::triggered, this,
            [this] { session_.prompter().inform("砚川排课软件V3.6.0\n中小学排课软件", "关于砚川排课软件"); });
}

void CMainFrame::createEditMenu() {
    QMenu* edit = menuBar()->addMenu(QString::fromUtf8("编辑(&E)"));
    QAction* a = addCommand(edit, cmd::Undo, "撤销(&U)", "撤销");
    // Undo uses the platform's standard undo keys, while redo gets both Ctrl+Y and Ctrl+Shift+Z.
    a->setShortcut(QKeySequence::Undo);
    connect(a, &QAction::triggered, this, &CMainFrame::undoStep);
    a = addCommand(edit, cmd::Redo, "重做(&R)", "重做");
    a->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(a, &QAction::triggered, this, &CMainFrame::redoStep);
    // The edit actions' shortcuts are active while the main window is the active window.
    for (QAction* command : edit->actions()) command->setShortcutContext(Qt::WindowShortcut);
    updateEditCommands();
}

void CMainFrame::addStyleMenu(QMenu* view) {
    QMenu* looks = view->addMenu(QString::fromUtf8("界面风格"));
    // A QActionGroup is exclusive by default, so checking one style unchecks the rest.
    auto* group = new QActionGroup(this);
    const QStringList styles = QStyleFactory::keys();
    // The current style id is read from the profile's application-look section, with kDefaultLook
    // when nothing is stored.
    const int stored = ProfileNumber(session_.profile(), profile_keys::kApplicationLook, profile_keys::kLookStyle,
                                     profile_keys::kDefaultLook);
    for (int i = 0; i < styles.size(); ++i) {
        // Style ids run from cmd::LookFirst in the order QStyleFactory::keys lists the styles, and
        // the profile stores such an id, not a style name. With LookFirst + 2 stored, the third
        // listed style starts checked.
        const int id = cmd::LookFirst + i;
        QAction* a = addCommand(looks, id, "", "更换界面风格");
        a->setText(styles[i]);
        a->setCheckable(true);
        a->setChecked(id == stored);
        group->addAction(a);
        // The style name is captured by value, so each action switches to its own style and stores
        // its own id for the next start.
        connect(a, &QAction::triggered, this, [this, id, style = styles[i]] {
            QApplication::setStyle(QStyleFactory::create(style));
            SetProfileNumber(session_.profile(), profile_keys::kApplicationLook, profile_keys::kLookStyle, id);
        });
    }
}

void CMainFrame::applyStoredStyle() {
    const int stored = ProfileNumber(session_.profile(), profile_keys::kApplicationLook, profile_keys::kLookStyle,
                                     profile_keys::kDefaultLook);
    const QStringList styles = QStyleFactory::keys();
    // Maps the stored id back to a position in keys(): a stored LookFirst + 1 gives index 1, the
    // second listed style. Ids that fall outside the current list are ignored.
    const int index = stored - cmd::LookFirst;
    // The initial value leaves the desktop's own style in place.
    if (stored != profile_keys::kDefaultLook && index >= 0 && index < styles.size())
        QApplication::setStyle(QStyleFactory::create(styles[index]));
}

void CMainFrame::createToolBar() {
    // The object name lets Qt save and restore the tool bar together with the window state.
    QToolBar* bar = addToolBar(QString::fromUtf8("工具栏"));
    bar->setObjectName("mainToolBar");
    bar->setMovable(false);
    QStyle* s = style();
    const std::pair<int, QStyle::StandardPixmap> icons[] = {{cmd::New, QStyle::SP_FileIcon},
                                                            {cmd::Open, QStyle::SP_DialogOpenButton},
                                                            {cmd::Save, QStyle::SP_DialogSaveButton}};
    // createMenus must have run already, because actions_.value gives a null pointer for an id not
    // yet added.
    for (const auto& [id, pixmap] : icons) {
        actions_.value(id)->setIcon(s->standardIcon(pixmap));
        bar->addAction(actions_.value(id));
    }
    bar->addSeparator();
    const std::pair<int, const char*> editing[] = {{cmd::Cut, "剪切"}, {cmd::Copy, "复制"}, {cmd::Paste, "粘贴"}};
    // Cut, copy and paste are created here with no menu, so they appear only on the tool bar.
    // ClipboardCommands receives the three actions just added.
    for (const auto& [id, text] : editing) bar->addAction(addCommand(nullptr, id, text, ""));
    new ClipboardCommands(*this, action(cmd::Cut), action(cmd::Copy), action(cmd::Paste));
    const std::pair<int, const char*> history[] = {{cmd::Undo, "edit-undo"}, {cmd::Redo, "edit-redo"}};
    for (const auto& [id, icon] : history) {
        QAction* a = actions_.value(id);
        // Undo and redo use the theme icon when the desktop theme has one, and otherwise fall back
        // to the style's back and forward arrows.
        a->setIcon(
            QIcon::fromTheme(icon, s->standardIcon(id == cmd::Undo ? QStyle::SP_ArrowBack : QStyle::SP_ArrowForward)));
        a->setIconText(QString::fromUtf8(id == cmd::Undo ? "撤销" : "重做"));
        bar->addAction(a);
    }
    actions_.value(cmd::Print)->setIcon(QIcon::fromTheme("document-print"));
    bar->addAction(actions_.value(cmd::Print));
    bar->addSeparator();
    actions_.value(cmd::About)->setIcon(s->standardIcon(QStyle::SP_MessageBoxInformation));
    bar->addAction(actions_.value(cmd::About));
    // This is connected here because the bar only exists from this point. The 工具栏 action starts
    // checked, which matches the visible bar.
    connect(actions_.value(cmd::ToolBar), &QAction::toggled, bar, &QWidget::setVisible);
}

void CMainFrame::createStatusBar() {
    projectPane_ = new QLabel(this);
    projectPane_->setMinimumWidth(300);
    schoolPane_ = new QLabel(this);
    schoolPane_->setMinimumWidth(150);
    runPane_ = new QLabel(this);
    // Permanent widgets sit at the right of the status bar, with the project pane taking the
    // stretch. Temporary messages such as 就绪 use the space on the left.
    statusBar()->addPermanentWidget(projectPane_, 1);
    statusBar()->addPermanentWidget(runPane_);
    statusBar()->addPermanentWidget(schoolPane_);
    statusBar()->showMessage(QString::fromUtf8("就绪"));
}

}  // namespace kestrin::ui
