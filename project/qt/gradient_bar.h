#pragma once
// The progress bar of the build progress window: the done part filled with a
// gradient from yellow to red over the whole width, no percent text.

#include <QWidget>

namespace vessaro {

class TGradientBar final : public QWidget {
public:
    explicit TGradientBar(QWidget* parent = nullptr);
    void SetMaximum(int maximum);
    int Maximum() const { return maximum_; }
    void SetPosition(int position);
    int Position() const { return position_; }
    QSize sizeHint() const override { return {160, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maximum_ = 100;
    int position_ = 0;
};

}  // namespace vessaro
