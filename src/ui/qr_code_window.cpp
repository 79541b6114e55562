/*
 * Shows the school's look-up address as a QR code. The constructor renders the address once into
 * PNG bytes kept in png_ and decodes those bytes into image_. Saving writes png_ unchanged,
 * copying puts image_ on the clipboard, and printing draws image_ on the page, so all three give
 * the same code.
 */
#include "ui/qr_code_window.h"

#include "cloud/qr_png.h"
#include "common/prompter.h"
#include "persist/atomic_file.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace kestrin::ui {

CQrCodeDlg::CQrCodeDlg(std::string address, Prompter& prompter, QWidget* parent)
    : QDialog(parent), address_(std::move(address)), prompter_(prompter) {
    setWindowTitle(QString::fromUtf8("课表查询二维码"));
    // When rendering fails, image_ stays a null image, so the picture is empty and copy and print
    // use that null image.
    if (Result r = cloud::QrPng(address_, 12, png_); r)
        image_.loadFromData(reinterpret_cast<const uchar*>(png_.data()), static_cast<int>(png_.size()), "PNG");
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    // Scaled to fit 360 by 360 with fast (nearest-pixel) scaling, so the code's squares keep hard
    // edges instead of being smoothed.
    picture->setPixmap(QPixmap::fromImage(image_.scaled(360, 360, Qt::KeepAspectRatio, Qt::FastTransformation)));
    layout->addWidget(picture);
    auto* text = new QLabel(QString::fromUtf8("扫码查询课表：") + QString::fromStdString(address_), this);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(this);
    auto* save = buttons->addButton(QString::fromUtf8("保存图片"), QDialogButtonBox::ActionRole);
    auto* copy = buttons->addButton(QString::fromUtf8("复制"), QDialogButtonBox::ActionRole);
    auto* print = buttons->addButton(QString::fromUtf8("打印"), QDialogButtonBox::ActionRole);
    buttons->addButton(QString::fromUtf8("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(save, &QPushButton::clicked, this, &CQrCodeDlg::save);
    connect(copy, &QPushButton::clicked, this, &CQrCodeDlg::copy);
    connect(print, &QPushButton::clicked, this, &CQrCodeDlg::print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CQrCodeDlg::save() {
    const QString file =
        QFileDialog::getSaveFileName(this, QString::fromUtf8("保存图片"), QString::fromUtf8("课表查询二维码.png"),
                                     QString::fromUtf8("PNG 图片 (*.png)"));
    if (file.isEmpty()) return;
    // Writes the stored PNG bytes rather than re-encoding image_; a failure's reason is shown in a
    // box.
    if (Result r = WriteFileAtomically(file.toStdString(), png_); !r) prompter_.inform(r.reason(), "保存图片");
}

void CQrCodeDlg::copy() { QApplication::clipboard()->setImage(image_); }

void CQrCodeDlg::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // The image takes two thirds of the page's shorter side and is centred across it, an eighth of
    // the height from the top. For a 4800 by 6800 viewport, side is 3200, left is 800 and top is
    // 850. The text box starts 40 units below the image.
    const int side = std::min(page.width(), page.height()) * 2 / 3;
    painter.drawImage(QRect((page.width() - side) / 2, page.height() / 8, side, side), image_);
    painter.drawText(QRect(0, page.height() / 8 + side + 40, page.width(), 400), Qt::AlignHCenter,
                     QString::fromUtf8("扫码查询课表\n") + QString::fromStdString(address_));
}

}  // namespace kestrin::ui
