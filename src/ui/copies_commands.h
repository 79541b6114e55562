// 上传, 下载 and 检测更新: copies of the project on the school's server and
// the update check. The requests run on the worker behind a progress window
// and never touch the project in memory.
#pragma once

#include <string>

namespace kestrin::cloud {
class UploadAfterSave;
struct UpdateOffer;
}  // namespace kestrin::cloud

namespace kestrin::ui {

class CMainFrame;

// The commands' ids beside those of the main window.
inline constexpr int kUploadCommand = 33112;
inline constexpr int kDownloadCommand = 33113;
inline constexpr int kCheckUpdateCommand = 33114;

// Uploads the saved project file (asks to save unsaved changes first).
void RunUpload(CMainFrame& frame);
// The school's copies; the chosen one is written to a file the officer names.
void RunDownloadWindow(CMainFrame& frame);
// Asks the server for a newer package and downloads it on request.
void RunCheckUpdate(CMainFrame& frame);
// The question when the server offers a newer package.
std::string UpdateQuestion(const cloud::UpdateOffer& offer, const std::string& running);

// 保存后自动上传: the window's background uploads after each save, their
// outcome in the status bar. Set up once with the menus.
void InstallUploadAfterSave(CMainFrame& frame);
cloud::UploadAfterSave* FindUploadAfterSave(CMainFrame& frame);
// The sign-in dialog; a sign-in given is kept for the automatic upload.
bool SignInForUploadAfterSave(CMainFrame& frame);

}  // namespace kestrin::ui
