/*
 * projectSaved reads the setting, the sign-in and the saved file straight away, then posts a job
 * to BackgroundJobs whose return value is the status line. UploadSavedFile, run inside that job,
 * logs in afresh and uploads under this machine's name.
 */
#include "cloud/upload_after_save.h"

#include "cloud/copies_client.h"
#include "persist/atomic_file.h"

namespace kestrin::cloud {

namespace {

constexpr const char* kNotSignedIn =
    "保存后自动上传已打开，但本次还没有登录服务器：请先用“上传”或在“更多设置”中登录。项目已保存在本机。";

std::string Failed(const std::string& reason) { return "自动上传失败：" + reason + " 项目已保存在本机。"; }

}  // namespace

std::string UploadSavedFile(const SignIn& signIn, const std::string& bytes) {
    CopiesClient client(signIn.settings.connection());
    // A new CopiesClient is made for each upload, so each upload logs in again with the password
    // kept in memory.
    if (Result r = client.login(signIn.settings.school, signIn.password); !r) return Failed(r.reason());
    CopyInfo kept;
    std::int64_t left = 0;
    if (Result r = client.upload(bytes, ThisMachineName(), kept, left); !r) return Failed(r.reason());
    return "已自动上传为第 " + std::to_string(kept.number) + " 份副本，学校在服务器上的存储空间还剩 " +
           MegabytesText(left) + "。";
}

void UploadAfterSave::projectSaved(const std::filesystem::path& file) {
    if (!LoadConnectionSettings(profile_).uploadAfterSave) return;
    if (!signIn_) {
        // Even without a sign-in a job is posted, only to return the message, so it reaches the
        // officer the same way as an upload's result.
        jobs_.post([](std::stop_token) { return std::string(kNotSignedIn); });
        return;
    }
    // The bytes as saved now: a later save may replace the file before the upload runs.
    Expected<std::string> read = ReadWholeFile(file);
    if (!read) {
        // The job captures copies of the name and the error, not references to locals that end
        // with this call.
        jobs_.post([name = file.string(), error = read.reason()](std::stop_token) {
            return Failed("无法读取保存的项目文件 " + name + "（" + error + "）。");
        });
        return;
    }
    // The sign-in is copied into the job, so a later signIn call does not change an upload already
    // queued.
    jobs_.post([signIn = *signIn_, bytes = std::move(read).value()](std::stop_token) {
        return UploadSavedFile(signIn, bytes);
    });
}

}  // namespace kestrin::cloud
