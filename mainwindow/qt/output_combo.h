#pragma once
// The toolbar's output combo: it asks to be refilled each time the user
// drops it down, before the list opens.

#include <QComboBox>
#include <functional>

namespace vessaro {

class TOutputCombo final : public QComboBox {
public:
    explicit TOutputCombo(QWidget* parent = nullptr);

    std::function<void()> beforeDropDown;

    void showPopup() override;
};

}  // namespace vessaro
