#pragma once
// The progress bar of the build progress window: the done part filled with a
// gradient from yellow to red over the whole width, no percent text. With a
// maximum of 0 no end is known: a short gradient block runs to and fro to
// show that the work goes on.

#include <QTimer>
#include <QWidget>

namespace vessaro {

class TGradientBar final : public QWidget {
public:
    explicit TGradientBar(QWidget* parent = nullptr);
    void SetMaximum(int maximum);
    int Maximum() const { return maximum_; }
    void SetPosition(int position);
    int Position() const { return position_; }
    // The maximum is 0: the block runs.
    bool Busy() const { return maximum_ <= 0; }
    QSize sizeHint() const override { return {160, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maximum_ = 100;
    int position_ = 0;
    // Where the running block is, in steps of its cycle.
    int step_ = 0;
    QTimer runner_;
};

}  // namespace vessaro
