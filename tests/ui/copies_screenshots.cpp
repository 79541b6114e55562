#include "copies_screenshots.h"

#include "cloud/connection_settings.h"
#include "cloud/update_client.h"
#include "common/version.h"
#include "ui/copies_commands.h"
#include "ui/download_window.h"
#include "ui/main_frame.h"
#include "ui/qt_prompter.h"
#include "ui/server_login.h"

#include <QApplication>
#include <QTimer>

namespace kestrin::testing {

namespace {

// Runs `open`, which shows a modal window; the window is saved and closed.
void SaveModal(const std::function<void()>& open, const std::filesystem::path& file, const SaveWindow& save) {
    QTimer grab;
    grab.setSingleShot(true);
    QObject::connect(&grab, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return grab.start(20);
        save(*window, file);
        window->close();
    });
    grab.start(20);
    open();
}

}  // namespace

void SaveCopiesWindows(ui::CMainFrame& frame, const std::filesystem::path& out, const SaveWindow& save) {
    Profile& profile = frame.session().profile();
    cloud::ConnectionSettings settings = cloud::LoadConnectionSettings(profile);
    settings.serverUrl = "https://kebiao.example-school.cn";
    settings.school = "S7K2QX";
    cloud::StoreConnectionSettings(profile, settings);

    // 上传 asks for the sign-in first.
    SaveModal([&] { (void)ui::AskLogin(frame, "上传"); }, out / "dialog-upload.png", save);

    // 下载: the school's copies, newest first.
    const std::int64_t monday = 1'765'789'200;  // 2025-12-15 09:00 UTC
    cloud::CopyList list{{{4, monday + 4 * 86'400 + 27'000, 612'352, "", "教务处-PC"},
                          {3, monday + 2 * 86'400 + 30'000, 611'840, "", "教务处-PC"},
                          {2, monday + 3'600, 598'016, "", "zhangsan-laptop"},
                          {1, monday - 6 * 86'400, 590'848, "", "教务处-PC"}},
                         1024LL * 1024 * 1024,
                         1024LL * 1024 * 1024 - 2'413'056};
    ui::DownloadWindow copies(list, &frame);
    copies.show();
    save(copies, out / "dialog-download.png");
    copies.close();

    // 检测更新: the offer of a newer package, as the officer is asked.
    cloud::UpdateOffer offer{"3.7.0", "kestrin_3.7.0_amd64.deb", 9'871'234, "",
                             "新增：保存后自动上传；下载窗口显示剩余存储空间。"};
    ui::QtPrompter boxes;  // the program's own message boxes, not the script's
    boxes.setParentWindow(&frame);
    SaveModal([&] { (void)boxes.askYesNo(ui::UpdateQuestion(offer, KestrinVersion()), "检测更新"); },
              out / "dialog-check-update.png", save);
}

}  // namespace kestrin::testing
