/*
 * Builds the 更多设置 window from the current options and writes it back. The five mode lists and two
 * folder fields start from CurrentOptions; on 确定, form gathers them and ApplyOptions writes them
 * as one recorded step. The summary template, the connection mode, upload after save and the
 * ignore-maxima box act at once on the frame, profile or scheduling choices, so 取消 does not undo
 * them.
 */
#include "ui/options_dialog.h"

#include "ui/main_frame.h"
#ifdef KESTRIN_WITH_CLOUD
#include "cloud/connection_settings.h"
#include "cloud/upload_after_save.h"
#include "ui/copies_commands.h"
#include "ui/publish_commands.h"
#endif

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

// current is a position in items: a qualityMode of 1 selects 正常排课（推荐）.
QComboBox* ModeBox(std::initializer_list<const char*> items, int current, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    box->setCurrentIndex(current);
    return box;
}

}  // namespace

CMorArrSetDlg::CMorArrSetDlg(CMainFrame& frame) : QDialog(&frame), frame_(frame) {
    setWindowTitle(QString::fromUtf8("排课条件更多设置"));
    const OptionsForm current = CurrentOptions(frame.session().model(), frame.exportMode());
    quality_ = ModeBox({"尽量排满课表，质量最差", "正常排课（推荐）", "高精度排课，排不了的课放入待排课中"},
                       current.qualityMode, this);
    progress_ = ModeBox({"无所谓", "尽量保持进度一致", "必须保持进度一致"}, current.progressMode, this);
    concentrate_ = ModeBox({"尽量分散排课", "尽量集中排课", "必须集中排课"}, current.concentrateMode, this);
    amPm_ = ModeBox({"无所谓", "尽量不连上", "必须避免连上"}, current.amPmConsecutiveMode, this);
    // The export mode is shown by its numeric value, and form casts the index back, so the list
    // order must match the enum order.
    export_ = ModeBox({"一班一表一教一表", "一班一簿一教一簿横向", "一班一簿一教一簿纵向"},
                      static_cast<int>(current.exportMode), this);

    auto* grid = new QGridLayout;
    int row = 0;
    const std::pair<const char*, QComboBox*> lists[] = {{"排课质量", quality_},
                                                        {"进度一致", progress_},
                                                        {"课程集中安排", concentrate_},
                                                        {"上下午连上", amPm_},
                                                        {"导出课表", export_}};
    for (const auto& [label, box] : lists) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        // Each box spans columns 1 and 2, lining up with the folder rows' field and "..." button.
        grid->addWidget(box, row++, 1, 1, 2);
    }
    backup_ = folderRow("文件备份路径", current.backupFolder, grid, row++);
    templates_ = folderRow("模  板  路  径", current.templateFolder, grid, row++);
    grid->addWidget(new QLabel(QString::fromUtf8("总表模板路径"), this), row, 0);
    summary_ = new QLineEdit(QString::fromStdString(frame.summaryTemplatePath()), this);
    // Read-only: only the browse button, through chooseSummaryTemplate, changes it.
    summary_->setReadOnly(true);
    grid->addWidget(summary_, row, 1);
    auto* browse = new QPushButton(QString::fromUtf8("..."), this);
    grid->addWidget(browse, row++, 2);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("总表模板路径"), summary_->text(),
                                                          QString::fromUtf8("Excel 工作簿(*.xls *.xlsx)"));
        // An empty path means the file dialog was cancelled.
        if (!path.isEmpty()) chooseSummaryTemplate(path);
    });
#ifdef KESTRIN_WITH_CLOUD
    connectMode_ = ModeBox({"默认连接", "代理连接"},
                           static_cast<int>(cloud::LoadConnectionSettings(frame.session().profile()).mode), this);
    grid->addWidget(new QLabel(QString::fromUtf8("连接模式"), this), row, 0);
    grid->addWidget(connectMode_, row++, 1, 1, 2);
    // The change is kept at once; 代理连接 asks for the proxy first.
    connect(connectMode_, &QComboBox::activated, this, [this](int index) {
        ProjectSession& session = frame_.session();
        if (index == static_cast<int>(cloud::ConnectMode::Proxy)) {
            // When the proxy dialog fails, the list goes back to 默认连接; this branch stores no
            // settings itself.
            if (!RunProxyDialog(frame_)) connectMode_->setCurrentIndex(static_cast<int>(cloud::ConnectMode::Direct));
            return;
        }
        // Loaded, changed and stored again so the other connection settings, such as upload after
        // save, are kept.
        auto settings = cloud::LoadConnectionSettings(session.profile());
        settings.mode = cloud::ConnectMode::Direct;
        cloud::StoreConnectionSettings(session.profile(), settings);
    });
    uploadAfterSave_ = new QCheckBox(QString::fromUtf8("保存后自动上传"), this);
    uploadAfterSave_->setToolTip(QString::fromUtf8("每次保存后，在后台把项目文件作为一份副本上传到学校的服务器"));
    uploadAfterSave_->setChecked(cloud::LoadConnectionSettings(frame.session().profile()).uploadAfterSave);
    grid->addWidget(uploadAfterSave_, row++, 0, 1, 3);
    connect(uploadAfterSave_, &QCheckBox::clicked, this, [this](bool on) { switchUploadAfterSave(on); });
#endif
    ignoreMaxima_ = new QCheckBox(QString::fromUtf8("课程安排不下去时忽略最大课时量限制"), this);
    ignoreMaxima_->setChecked(frame.schedulingChoices().ignoreMaximaWhenStuck);
    // Written straight into the frame's scheduling choices, outside any recorded step, on every
    // toggle.
    connect(ignoreMaxima_, &QCheckBox::toggled, this,
            [this](bool on) { frame_.schedulingChoices().ignoreMaximaWhenStuck = on; });
    grid->addWidget(ignoreMaxima_, row++, 0, 1, 3);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMorArrSetDlg::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    resize(560, 0);
}

QLineEdit* CMorArrSetDlg::folderRow(const char* label, const std::string& text, QGridLayout* grid, int row) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
    auto* edit = new QLineEdit(QString::fromStdString(text), this);
    grid->addWidget(edit, row, 1);
    auto* browse = new QPushButton(QString::fromUtf8("..."), this);
    grid->addWidget(browse, row, 2);
    connect(browse, &QPushButton::clicked, this, [this, edit] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, QString::fromUtf8("请选择一个文件夹："), edit->text());
        if (!folder.isEmpty()) edit->setText(QDir::toNativeSeparators(folder) + QDir::separator());
    });
    return edit;
}

OptionsForm CMorArrSetDlg::form() const {
    OptionsForm f;
    f.qualityMode = quality_->currentIndex();
    f.progressMode = progress_->currentIndex();
    f.concentrateMode = concentrate_->currentIndex();
    f.amPmConsecutiveMode = amPm_->currentIndex();
    f.exportMode = static_cast<spreadsheet::TimetableExportMode>(export_->currentIndex());
    // Folder texts are trimmed before they are handed on; the summary template path is not part of
    // the form.
    f.backupFolder = backup_->text().trimmed().toStdString();
    f.templateFolder = templates_->text().trimmed().toStdString();
    return f;
}

void CMorArrSetDlg::confirm() {
    ProjectSession& session = frame_.session();
    // One step named 更多设置 over the options and folder sections; the frame's export mode becomes
    // what ApplyOptions returns.
    session.record("更多设置", ModelSection::Options | ModelSection::Folders, [&] {
        frame_.exportMode() = ApplyOptions(session.model(), frame_.exportMode(), form(), session.prompter());
        return true;
    });
    accept();
}

void CMorArrSetDlg::switchUploadAfterSave(bool on) {
#ifdef KESTRIN_WITH_CLOUD
    // Kept at once, like 连接模式; switching on without a sign-in of this run asks for one.
    const cloud::UploadAfterSave* upload = FindUploadAfterSave(frame_);
    // Without an upload object no sign-in is asked; a failed or refused sign-in turns the choice
    // off before it is stored.
    if (on && upload && !upload->signedIn() && !SignInForUploadAfterSave(frame_)) on = false;
    Profile& profile = frame_.session().profile();
    auto settings = cloud::LoadConnectionSettings(profile);
    settings.uploadAfterSave = on;
    cloud::StoreConnectionSettings(profile, settings);
    // The box is set to what was stored, undoing the tick when sign-in failed.
    uploadAfterSave_->setChecked(on);
#else
    (void)on;
#endif
}

void CMorArrSetDlg::chooseSummaryTemplate(const QString& path) {
    ProjectSession& session = frame_.session();
    // Only an accepted template is shown and kept; the frame keeps the returned path, while the
    // field shows the chosen one.
    if (auto accepted = AcceptSummaryTemplate(path.toStdString(), session.profile(), session.prompter())) {
        summary_->setText(path);
        frame_.setSummaryTemplatePath(*accepted);
    }
}

}  // namespace kestrin::ui
