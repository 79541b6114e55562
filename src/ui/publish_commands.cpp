/*
 * Implements the publishing commands on top of the main frame's session. Each server command first
 * calls AskLogin, which stores the server and school in the profile and hands back the password
 * beside the settings. RunRequests then logs in on the worker behind a ProgressDialog and runs the
 * command's own requests only after a successful login. The outcome goes into a shared Result that
 * the window thread reads once the dialog has closed. RunPublish prepares the publication text on
 * the window thread before the request and settles the teachers' codes afterwards. The folder, QR
 * code and code-slip commands send no request and work from the stored settings and the model
 * alone.
 */
#include "ui/publish_commands.h"
#include "ui/server_login.h"

#include "cloud/code_slips.h"
#include "cloud/connection_settings.h"
#include "cloud/publish_client.h"
#include "cloud/publish_flow.h"
#include "editing/access_codes.h"
#include "exchange/lookup_folder.h"
#include "exchange/publication.h"
#include "persist/atomic_file.h"
#include "ui/main_frame.h"
#include "ui/progress_dialog.h"
#include "ui/qr_code_window.h"
#include "worker/worker_command.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QUrl>
#include <algorithm>

namespace kestrin::ui {

namespace {

constexpr const char* kTitle = "课表发布";

// Server address, school code and password; the first two are kept.
class PublishLoginDialog final : public QDialog {
public:
    PublishLoginDialog(const cloud::ConnectionSettings& settings, const QString& title, QWidget* parent)
        : QDialog(parent) {
        setWindowTitle(title);
        server_ = new QLineEdit(QString::fromStdString(settings.serverUrl), this);
        server_->setPlaceholderText(QString::fromUtf8("https://kebiao.example.cn"));
        school_ = new QLineEdit(QString::fromStdString(settings.school), this);
        password_ = new QLineEdit(this);
        password_->setEchoMode(QLineEdit::Password);
        auto* form = new QFormLayout(this);
        form->addRow(QString::fromUtf8("服务器地址"), server_);
        form->addRow(QString::fromUtf8("学校代码"), school_);
        form->addRow(QString::fromUtf8("密码"), password_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        form->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // When both the server and the school were remembered, the cursor starts in the password
        // field, so the user need only type the password.
        if (!settings.serverUrl.empty() && !settings.school.empty()) password_->setFocus();
    }
    // The server and school are trimmed; the password is returned exactly as typed, so leading or
    // trailing spaces stay part of it.
    std::string server() const { return server_->text().trimmed().toStdString(); }
    std::string school() const { return school_->text().trimmed().toStdString(); }
    std::string password() const { return password_->text().toStdString(); }

private:
    QLineEdit* server_;
    QLineEdit* school_;
    QLineEdit* password_;
};

}  // namespace

// Cancelling returns nothing and leaves the stored settings untouched. OK stores the edited server
// and school, even when they are empty, before returning. The password comes back beside the
// settings rather than written into them.
std::optional<std::pair<cloud::ConnectionSettings, std::string>> AskLogin(CMainFrame& frame, const char* title) {
    cloud::ConnectionSettings settings = cloud::LoadConnectionSettings(frame.session().profile());
    PublishLoginDialog dialog(settings, QString::fromUtf8(title), &frame);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    settings.serverUrl = dialog.server();
    settings.school = dialog.school();
    cloud::StoreConnectionSettings(frame.session().profile(), settings);
    return std::pair{settings, dialog.password()};
}

namespace {

// Runs the requests on the worker behind a progress window; the outcome.
Result RunRequests(CMainFrame& frame, const char* caption,
                   std::function<Result(cloud::PublishClient&, ProgressSink&)> requests,
                   const cloud::ConnectionSettings& settings, const std::string& password) {
    // Starts as a failure reading "已取消", so the caller sees that result when the command's body
    // never assigns one. It is held by a shared pointer because the lambda runs on the worker and
    // writes into it.
    auto outcome = std::make_shared<Result>(Result::Fail("已取消"));
    // Settings, password, requests and outcome are captured by value, so the worker's copy owns
    // them. The stop token is not checked in this body.
    auto command = MakeWorkerCommand(kPercentScale, [=](SchoolModel&, ProgressSink& progress, std::stop_token) {
        cloud::PublishClient client(settings.connection());
        progress.post(10, std::string("正在登录 ") + settings.serverUrl);
        Result login = client.login(settings.school, password);
        *outcome = login ? requests(client, progress) : login;
        // The full scale with no text completes the bar and leaves the status line with its last
        // text.
        progress.post(kPercentScale, std::nullopt);
    });
    ProgressDialog dialog(frame.session().model(), std::move(command),
                          {QString::fromUtf8(caption), QString::fromUtf8("正在连接服务器…")}, &frame);
    // exec runs a local event loop until the window closes. By the ProgressDialog contract that
    // happens only after the command has ended, so *outcome is settled when it is read below.
    dialog.exec();
    return *outcome;
}

}  // namespace

bool RunPublish(CMainFrame& frame) {
    SchoolModel& model = frame.session().model();
    Prompter& prompter = frame.session().prompter();
    // With no classes there is nothing to publish: the user is told, and no login is asked.
    if (model.classes.size() == 0) {
        prompter.inform("还没有班级课表可以发布。", kTitle);
        return false;
    }
    auto login = AskLogin(frame, kTitle);
    if (!login) return false;
    const auto& [settings, password] = *login;
    // Prepared on the window thread before any request. Only its text and the school code are
    // captured into the request, so the worker reads no model data.
    cloud::PreparedPublication prepared =
        cloud::PreparePublication(model, SystemCodeSource(), PublicationTime(SystemClock().now()));
    // A plain copy of the school code, for the request lambda's capture list.
    const std::string school = settings.school;
    Result result = RunRequests(
        frame, kTitle,
        [text = prepared.text, school](cloud::PublishClient& client, ProgressSink& progress) {
            return cloud::SendPublication(client, school, text, progress);
        },
        settings, password);
    // Settled before the result is checked, so the prepared codes are handled after a failure as
    // well as after a success. The returned flag only reaches the caller on success.
    const bool codesGiven = cloud::SettlePublication(prepared, result, model, frame.session().history());
    if (!result) {
        prompter.inform("课表发布失败：" + result.reason(), kTitle);
        return false;
    }
    std::string message = "课表已发布。教师查询地址：\n" + cloud::LookupAddress(settings.serverUrl, school);
    if (codesGiven)
        message += "\n\n已为还没有查询码的教师生成了六位查询码，请保存项目，并在教师页面打印“教师查询码”发给教师。";
    prompter.inform(message, kTitle);
    // True only when the publication succeeded and teachers were given new codes, so the caller
    // shows its views afresh.
    return codesGiven;
}

void RunWithdraw(CMainFrame& frame) {
    Prompter& prompter = frame.session().prompter();
    // Answering "否" ends the command before any login is asked.
    if (!prompter.askYesNo("撤销发布后，教师和学生将无法再查询本校课表。确定要撤销吗？", "撤销发布")) return;
    auto login = AskLogin(frame, "撤销发布");
    if (!login) return;
    Result result = RunRequests(
        frame, "撤销发布",
        [](cloud::PublishClient& client, ProgressSink& progress) {
            // A single withdraw request follows the login, so the bar is moved halfway before it
            // is sent.
            progress.post(50, std::string("正在撤销发布…"));
            return client.withdraw();
        },
        login->first, login->second);
    prompter.inform(result ? std::string("已撤销发布。") : "撤销发布失败：" + result.reason(), "撤销发布");
}

void RunQrCodeWindow(CMainFrame& frame) {
    cloud::ConnectionSettings settings = cloud::LoadConnectionSettings(frame.session().profile());
    // The QR code needs both the server and the school from an earlier publish login; otherwise
    // the user is told where to enter them.
    if (settings.serverUrl.empty() || settings.school.empty()) {
        frame.session().prompter().inform("请先用“课表发布”填写服务器地址和学校代码。", "课表查询二维码");
        return;
    }
    CQrCodeDlg dialog(cloud::LookupAddress(settings.serverUrl, settings.school), frame.session().prompter(), &frame);
    dialog.exec();
}

void RunPublishToFolder(CMainFrame& frame) {
    Prompter& prompter = frame.session().prompter();
    // Cancelling the note, or returning no folder from the chooser, ends the command with nothing
    // written.
    if (!prompter.askOkCancel(kLookupFolderNote, "发布到文件夹")) return;
    const QString chosen = QFileDialog::getExistingDirectory(&frame, QString::fromUtf8("请选择发布的文件夹"));
    if (chosen.isEmpty()) return;
    // Built and written on the window thread, with no worker and no progress window.
    Publication pub = BuildPublication(frame.session().model(), PublicationTime(SystemClock().now()));
    Result r = WriteLookupFolder(pub, chosen.toStdString());
    prompter.inform(
        r ? "已发布到文件夹：" + chosen.toStdString() + "（打开其中的 index.html）" : "发布到文件夹失败：" + r.reason(),
        "发布到文件夹");
}

void RunCodeSlips(CMainFrame& frame) {
    const SchoolModel& model = frame.session().model();
    Prompter& prompter = frame.session().prompter();
    cloud::ConnectionSettings settings = cloud::LoadConnectionSettings(frame.session().profile());
    // Only an empty server address stops the command here.
    if (settings.serverUrl.empty()) {
        prompter.inform("请先用“课表发布”填写服务器地址和学校代码。", "教师查询码");
        return;
    }
    // No slips are written while the check reports a teacher still needing a code. The user is
    // told the two ways such codes are made.
    if (AnyNeedsNewAccessCode(model)) {
        prompter.inform("还有教师没有自己的查询码：请在教师名单中点“换查询码”，或先发布课表（发布时自动生成）。",
                        "教师查询码");
        return;
    }
    // Always the same file name in the system temp folder, replaced atomically on each run and
    // then opened with the system's handler for local HTML files.
    const std::string file = QDir::temp().filePath(QString::fromUtf8("教师查询码.html")).toStdString();
    std::string page = cloud::CodeSlipsPage(model, cloud::LookupAddress(settings.serverUrl, settings.school));
    if (Result r = WriteFileAtomically(file, page); !r) {
        prompter.inform(r.reason(), "教师查询码");
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
}

bool RunProxyDialog(CMainFrame& frame) {
    cloud::ConnectionSettings settings = cloud::LoadConnectionSettings(frame.session().profile());
    QDialog dialog(&frame);
    dialog.setWindowTitle(QString::fromUtf8("代理连接"));
    auto* host = new QLineEdit(QString::fromStdString(settings.proxy.host), &dialog);
    auto* port = new QSpinBox(&dialog);
    port->setRange(1, 65535);
    // A stored port of zero or less falls back to 8080, inside the spin box's range of 1 to 65535.
    port->setValue(settings.proxy.port > 0 ? settings.proxy.port : 8080);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QString::fromUtf8("代理服务器"), host);
    form->addRow(QString::fromUtf8("端口"), port);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Cancel, or a host left blank after trimming, returns false with the settings unchanged.
    // Otherwise the mode becomes Proxy, and the other stored fields are kept.
    if (dialog.exec() != QDialog::Accepted || host->text().trimmed().isEmpty()) return false;
    settings.mode = cloud::ConnectMode::Proxy;
    settings.proxy = {host->text().trimmed().toStdString(), port->value()};
    cloud::StoreConnectionSettings(frame.session().profile(), settings);
    return true;
}

}  // namespace kestrin::ui
