/*
 * Implements the Prompter questions with Qt message and input boxes. Every method wraps its box in
 * onWindowThread, so the worker thread can ask too: the box is run on this object's thread and the
 * caller waits for the answer. The boxes are parented to window_, which the QPointer makes null
 * once that window is gone.
 */
#include "ui/qt_prompter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>

namespace kestrin::ui {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A message box with Chinese button texts (no translation files needed).
int showBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text, const std::string& title,
            QMessageBox::StandardButtons buttons) {
    // An empty title falls back to kAppTitle.
    QMessageBox box(icon, qs(title.empty() ? std::string(kAppTitle) : title), qs(text), buttons, parent);
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"},
        {QMessageBox::No, "否"},   {QMessageBox::Save, "保存"},   {QMessageBox::Discard, "不保存"}};
    // Only the buttons the box actually has are renamed, since box.button gives null for the
    // others.
    for (const auto& [button, name] : names)
        if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(name));
    return box.exec();
}

}  // namespace

QtPrompter::QtPrompter(QObject* parent) : QObject(parent) {}

// Called on this object's own thread, the box runs directly, because a blocking queued call to
// one's own thread would never return. From any other thread the box is queued here and the caller
// waits. The lambdas capture by reference, which holds because the caller cannot return before the
// box has run.
template <typename Result, typename Box>
Result QtPrompter::onWindowThread(Box box) {
    if (QThread::currentThread() == thread()) return box();
    Result result{};
    QMetaObject::invokeMethod(
        this, [&] { result = box(); }, Qt::BlockingQueuedConnection);
    return result;
}

void QtPrompter::inform(const std::string& text, const std::string& title) {
    // inform has no answer; returning true only gives onWindowThread a value type.
    onWindowThread<bool>([&] {
        showBox(window_, QMessageBox::Information, text, title, QMessageBox::Ok);
        return true;
    });
}

bool QtPrompter::askYesNo(const std::string& text, const std::string& title) {
    return onWindowThread<bool>([&] {
        return showBox(window_, QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    });
}

bool QtPrompter::askOkCancel(const std::string& text, const std::string& title) {
    return onWindowThread<bool>([&] {
        return showBox(window_, QMessageBox::Warning, text, title, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    });
}

SaveChoice QtPrompter::askSaveChanges(const std::string& text, const std::string& title) {
    return onWindowThread<SaveChoice>([&] {
        switch (showBox(window_, QMessageBox::Question, text, title,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
            case QMessageBox::Save: return SaveChoice::Save;
            case QMessageBox::Discard: return SaveChoice::Discard;
            // Cancel, closing the box, or any other result counts as SaveChoice::Cancel.
            default: return SaveChoice::Cancel;
        }
    });
}

std::optional<std::string> QtPrompter::askText(const std::string& prompt) {
    return onWindowThread<std::optional<std::string>>([&]() -> std::optional<std::string> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(window_, QString::fromUtf8(kAppTitle), qs(prompt), QLineEdit::Normal, QString(), &ok);
        // A cancelled input gives nullopt, while an accepted empty field gives an empty string.
        if (!ok) return std::nullopt;
        return text.toStdString();
    });
}

}  // namespace kestrin::ui
