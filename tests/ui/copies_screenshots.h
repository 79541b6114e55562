// The windows of 上传, 下载 and 检测更新 for the documentation.
#pragma once

#include <filesystem>
#include <functional>

#include <QWidget>

namespace kestrin::ui {
class CMainFrame;
}

namespace kestrin::testing {

// `save` writes one window's picture to a file.
using SaveWindow = std::function<void(QWidget&, const std::filesystem::path&)>;
void SaveCopiesWindows(ui::CMainFrame& frame, const std::filesystem::path& out, const SaveWindow& save);

}  // namespace kestrin::testing
