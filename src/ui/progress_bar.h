// The progress bar of the long commands' windows: the filled part in one
// colour, the rest in another, and the status text drawn over the bar.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kestrin::ui {

class CMyProgress final : public QWidget {
    Q_OBJECT
public:
    explicit CMyProgress(QWidget* parent = nullptr);

    void setRange(int lower, int upper);
    int lower() const { return lower_; }
    int upper() const { return upper_; }
    int position() const { return position_; }
    // Sets the position and gives the previous one; repaints only when the
    // filled width changes by at least one pixel.
    int setPosition(int position);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setColours(const QColor& fill, const QColor& background);

    QSize sizeHint() const override { return {360, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int filledWidth(int position) const;

    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    QString text_;
    QColor fill_{84, 139, 84};
    QColor background_{235, 235, 235};
};

}  // namespace kestrin::ui
