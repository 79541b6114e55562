// 课表查询二维码: the QR code of the school's look-up address, large enough to
// print, with 保存图片 (PNG), 复制 and 打印.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPushButton>

#include <string>

namespace kestrin {
class Prompter;
}

namespace kestrin::ui {

class CQrCodeDlg final : public QDialog {
    Q_OBJECT
public:
    CQrCodeDlg(std::string address, Prompter& prompter, QWidget* parent = nullptr);
    const QImage& image() const { return image_; }

private:
    void save();
    void copy();
    void print();

    std::string address_;
    std::string png_;
    QImage image_;
    Prompter& prompter_;
};

}  // namespace kestrin::ui
