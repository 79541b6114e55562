/*
 * Puts project copies on the school's server, fetches one back into a file, and checks for a newer
 * installer package. Each request runs on the worker behind a progress window through RunOnWorker,
 * and its Result comes back through shared storage that the steps assign. Each command asks for
 * the sign-in first. A sign-in that worked is handed to the upload-after-save object, which a
 * holder parented to the main window owns and registers as the session's save listener.
 * FindUploadAfterSave finds that holder by object name, so KeepSignIn keeps nothing until
 * InstallUploadAfterSave has run.
 */
#include "ui/copies_commands.h"

#include "cloud/copies_client.h"
#include "cloud/update_client.h"
#include "cloud/upload_after_save.h"
#include "common/version.h"
#include "persist/atomic_file.h"
#include "ui/download_window.h"
#include "ui/main_frame.h"
#include "ui/progress_dialog.h"
#include "ui/server_login.h"
#include "worker/worker_command.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QStandardPaths>
#include <QStatusBar>

namespace kestrin::ui {

namespace {

using Steps = std::function<Result(ProgressSink&, std::stop_token)>;

// Runs the steps on the worker behind a progress window; their outcome.
Result RunOnWorker(CMainFrame& frame, const char* caption, Steps steps) {
    // The outcome lives in shared storage because the command keeps its own copy of the lambda. It
    // starts as a failure with the reason 已取消, which is what the caller gets if the steps never
    // assign it.
    auto outcome = std::make_shared<Result>(Result::Fail("已取消"));
    auto command = MakeWorkerCommand(kPercentScale, [=](SchoolModel&, ProgressSink& progress, std::stop_token stop) {
        *outcome = steps(progress, stop);
        // Posted after the steps whatever their outcome, so the progress reaches its full scale on
        // success and failure alike.
        progress.post(kPercentScale, std::nullopt);
    });
    ProgressDialog dialog(frame.session().model(), std::move(command),
                          {QString::fromUtf8(caption), QString::fromUtf8("正在连接服务器…")}, &frame);
    // Modal: the function reads the outcome only after the window has closed.
    dialog.exec();
    return *outcome;
}

// Owns the background uploads after save; a child of the main window, so
// the jobs end (awaited) before the window goes.
class UploadAfterSaveHolder final : public QObject {
public:
    // Member order matters here: jobs_ is declared and built before upload_, which takes it, and
    // upload_ is destroyed before it.
    explicit UploadAfterSaveHolder(CMainFrame& frame)
        : QObject(&frame),
          jobs_([this, window = &frame](const std::string& line) {
              // Each status line is posted as a queued call with the holder as context, so the
              // status bar is touched on the holder's thread whatever thread the job reports from.
              // A call still pending when the holder goes is dropped with it.
              QMetaObject::invokeMethod(
                  this, [window, text = QString::fromStdString(line)] { window->statusBar()->showMessage(text); },
                  Qt::QueuedConnection);
          }),
          upload_(frame.session().profile(), jobs_),
          session_(frame.session()) {
        // The object name is how FindUploadAfterSave finds this holder among the window's
        // children.
        setObjectName(kObjectName);
        session_.setSaveListener(&upload_);
    }
    static constexpr const char* kObjectName = "uploadAfterSave";
    // The session forgets the listener before upload_ is destroyed, so a later save never reaches
    // a destroyed object.
    ~UploadAfterSaveHolder() override { session_.setSaveListener(nullptr); }
    cloud::UploadAfterSave& upload() { return upload_; }

private:
    BackgroundJobs jobs_;
    cloud::UploadAfterSave upload_;
    ProjectSession& session_;
};

// A sign-in that worked is kept for the automatic upload after save.
void KeepSignIn(CMainFrame& frame, const cloud::ConnectionSettings& settings, const std::string& password) {
    // Nothing is kept while no holder is installed.
    if (auto* upload = FindUploadAfterSave(frame)) upload->signIn({settings, password});
}

// The saved project, after the question about unsaved changes; empty when
// the officer declines or the save did not happen.
std::optional<std::filesystem::path> SavedProject(CMainFrame& frame) {
    ProjectSession& session = frame.session();
    // A project never saved has no path, so it counts as unsaved even without changes.
    if (session.isModified() || session.currentProjectPath().empty()) {
        if (!session.prompter().askYesNo("上传的是保存后的项目文件。项目有未保存的修改，要先保存吗？", "上传"))
            return std::nullopt;
        frame.saveProject();
        // Checked again because saveProject may leave the project modified or unnamed. The upload
        // then stops instead of sending an outdated or absent file.
        if (session.isModified() || session.currentProjectPath().empty()) return std::nullopt;
    }
    return session.currentProjectPath();
}

// True when writing `target` may go on: replacing the open project's file
// with unsaved changes needs the officer's yes.
bool MayReplace(CMainFrame& frame, const std::filesystem::path& target) {
    ProjectSession& session = frame.session();
    std::error_code ec;
    // With the error_code overload, a comparison that fails gives false, as for a target that does
    // not exist yet. A new file therefore goes ahead without a question.
    if (session.currentProjectPath().empty() || !std::filesystem::equivalent(target, session.currentProjectPath(), ec))
        return true;
    // Replacing the open file is only asked about when unsaved changes would be lost.
    if (!session.isModified()) return true;
    return session.prompter().askYesNo(
        "要写入的是打开的项目文件，它还有未保存的修改。替换后这些修改将不会保存。仍要替换吗？", "下载");
}

}  // namespace

void RunUpload(CMainFrame& frame) {
    Prompter& prompter = frame.session().prompter();
    auto file = SavedProject(frame);
    if (!file) return;
    // The file is read before the sign-in, so an unreadable file is reported without contacting
    // the server.
    Expected<std::string> read = ReadWholeFile(*file);
    if (!read) return prompter.inform("无法读取项目文件：" + file->string() + "（" + read.reason() + "）", "上传");
    std::string bytes = std::move(read).value();
    auto login = AskLogin(frame, "上传");
    if (!login) return;
    // Shared with the worker's steps. After a successful run, the copy number and the storage left
    // are read from it for the message.
    auto kept = std::make_shared<std::pair<cloud::CopyInfo, std::int64_t>>();
    Result r = RunOnWorker(frame, "上传",
                           [settings = login->first, password = login->second, bytes = std::move(bytes), kept](
                               ProgressSink& progress, std::stop_token) {
                               cloud::CopiesClient client(settings.connection());
                               progress.post(10, std::string("正在登录 ") + settings.serverUrl);
                               // A failed login returns its result at once, and nothing is
                               // uploaded.
                               if (Result r = client.login(settings.school, password); !r) return r;
                               progress.post(30, std::string("正在上传项目文件…"));
                               return client.upload(bytes, cloud::ThisMachineName(), kept->first, kept->second);
                           });
    // The sign-in is kept only when the whole run succeeded.
    if (r) KeepSignIn(frame, login->first, login->second);
    prompter.inform(r ? "已上传为第 " + std::to_string(kept->first.number) + " 份副本。学校在服务器上的存储空间还剩 " +
                            cloud::MegabytesText(kept->second) + "。"
                      : "上传失败：" + r.reason(),
                    "上传");
}

void RunDownloadWindow(CMainFrame& frame) {
    Prompter& prompter = frame.session().prompter();
    auto login = AskLogin(frame, "下载");
    if (!login) return;
    // Both worker runs share this client. The download run does not log in again and relies on the
    // login made by the listing run.
    auto client = std::make_shared<cloud::CopiesClient>(login->first.connection());
    auto list = std::make_shared<cloud::CopyList>();
    Result listed = RunOnWorker(
        frame, "下载", [=, settings = login->first, password = login->second](ProgressSink& progress, std::stop_token) {
            progress.post(10, std::string("正在登录 ") + settings.serverUrl);
            if (Result r = client->login(settings.school, password); !r) return r;
            progress.post(50, std::string("正在读取副本列表…"));
            return client->list(*list);
        });
    if (!listed) return prompter.inform("无法读取服务器上的副本：" + listed.reason(), "下载");
    KeepSignIn(frame, login->first, login->second);
    DownloadWindow window(*list, &frame);
    // chosen() is 0 when no row is current, which also ends the command.
    if (window.exec() != QDialog::Accepted || window.chosen() == 0) return;
    const std::int64_t number = window.chosen();
    // The suggested name carries the copy number; for example, copy 7 gives 项目副本7.qvtbx.
    QString name = QFileDialog::getSaveFileName(&frame, QString::fromUtf8("下载的项目保存为"),
                                                QString::fromUtf8("项目副本%1.qvtbx").arg(number),
                                                QString::fromUtf8("排课项目 (*.qvtbx *.qvtb)"));
    if (name.isEmpty()) return;
    std::filesystem::path target = name.toStdString();
    // Asked before the download starts, so a refusal costs no transfer.
    if (!MayReplace(frame, target)) return;
    Result r = RunOnWorker(frame, "下载", [=](ProgressSink& progress, std::stop_token) {
        progress.post(30, std::string("正在下载并核对 SHA-256…"));
        std::string bytes;
        if (Result d = client->download(number, bytes); !d) return d;
        // The file is written only after the download succeeded; a failed download leaves the
        // target untouched.
        return WriteFileAtomically(target, bytes);
    });
    prompter.inform(r ? "已下载第 " + std::to_string(number) + " 份副本到 " + target.string() + "（SHA-256 已核对）。"
                      : "下载失败：" + r.reason(),
                    "下载");
}

void RunCheckUpdate(CMainFrame& frame) {
    Prompter& prompter = frame.session().prompter();
    cloud::ConnectionSettings settings = cloud::LoadConnectionSettings(frame.session().profile());
    bool ok = false;
    QString url = QInputDialog::getText(&frame, QString::fromUtf8("检测更新"), QString::fromUtf8("服务器地址"),
                                        QLineEdit::Normal, QString::fromStdString(settings.serverUrl), &ok);
    // Cancel or a blank address ends the command with the stored settings unchanged.
    if (!ok || url.trimmed().isEmpty()) return;
    settings.serverUrl = url.trimmed().toStdString();
    // The typed address is stored before the query, so it is kept even when the query fails.
    cloud::StoreConnectionSettings(frame.session().profile(), settings);
    auto offer = std::make_shared<cloud::UpdateOffer>();
    Result asked = RunOnWorker(frame, "检测更新",
                               [connection = settings.connection(), offer](ProgressSink& progress, std::stop_token) {
                                   progress.post(30, std::string("正在查询最新版本…"));
                                   return cloud::UpdateClient(connection).newest(*offer);
                               });
    if (!asked) return prompter.inform("检测更新失败：" + asked.reason(), "检测更新");
    const std::string running = KestrinVersion();
    // An offer that is not newer than the running version ends with a notice and no question.
    if (!cloud::IsNewerThan(*offer, running)) return prompter.inform("已是最新版本（" + running + "）。", "检测更新");
    if (!prompter.askYesNo(UpdateQuestion(*offer, running), "检测更新")) return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QString name = QFileDialog::getSaveFileName(&frame, QString::fromUtf8("安装包保存为"),
                                                folder + "/" + QString::fromStdString(offer->file));
    if (name.isEmpty()) return;
    std::filesystem::path target = name.toStdString();
    Result r =
        RunOnWorker(frame, "检测更新",
                    [connection = settings.connection(), offer, target](ProgressSink& progress, std::stop_token stop) {
                        std::string bytes;
                        // Received bytes are scaled to kPercentScale; for example, 512 of 2048
                        // bytes gives a quarter of it. With a total of 0 nothing is posted, which
                        // also avoids dividing by zero. The returned value is true until a stop is
                        // requested.
                        auto report = [&](std::uint64_t received, std::uint64_t total) {
                            if (total > 0)
                                progress.post(static_cast<int>(received * kPercentScale / total), std::nullopt);
                            return !stop.stop_requested();
                        };
                        if (Result d = cloud::UpdateClient(connection).download(*offer, bytes, report); !d) return d;
                        return WriteFileAtomically(target, bytes);
                    });
    prompter.inform(
        r ? "安装包已下载（SHA-256 已核对）：" + target.string() + "\n\n" + cloud::InstallAdvice(target.string())
          : "下载安装包失败：" + r.reason(),
        "检测更新");
}

void InstallUploadAfterSave(CMainFrame& frame) {
    // A second call finds the existing holder and adds none. The holder is owned by the window as
    // its Qt parent, so nothing deletes it here.
    if (!FindUploadAfterSave(frame)) new UploadAfterSaveHolder(frame);
}

cloud::UploadAfterSave* FindUploadAfterSave(CMainFrame& frame) {
    // Found by name: the holder has no meta-object of its own to cast by.
    auto* found = frame.findChild<QObject*>(UploadAfterSaveHolder::kObjectName, Qt::FindDirectChildrenOnly);
    // The direct child with this name is treated as the holder and cast to it.
    return found ? &static_cast<UploadAfterSaveHolder*>(found)->upload() : nullptr;
}

bool SignInForUploadAfterSave(CMainFrame& frame) {
    // Declining the dialog gives false and keeps nothing.
    auto login = AskLogin(frame, "保存后自动上传");
    if (!login) return false;
    KeepSignIn(frame, login->first, login->second);
    return true;
}

std::string UpdateQuestion(const cloud::UpdateOffer& offer, const std::string& running) {
    std::string question =
        "有新版本 " + offer.version + "（当前 " + running + "），安装包 " + cloud::MegabytesText(offer.size) + "。";
    // Release notes become their own paragraph only when the offer has any. With no notes, the
    // version sentence is followed directly by the closing question.
    if (!offer.notes.empty()) question += "\n\n" + offer.notes;
    return question + "\n\n要下载安装包吗？";
}

}  // namespace kestrin::ui
