// "下载": the school's copies on the server, newest first, one a row (number,
// upload time, size, machine) and the space left; the chosen one is
// downloaded by the caller.
#pragma once

#include "cloud/copies_client.h"

#include <QDialog>
#include <QTableWidget>

namespace kestrin::ui {

class DownloadWindow final : public QDialog {
public:
    DownloadWindow(const cloud::CopyList& list, QWidget* parent);
    // The number of the chosen copy; 0 when there is none.
    std::int64_t chosen() const;

private:
    cloud::CopyList list_;
    QTableWidget* table_;
};

}  // namespace kestrin::ui
