#pragma once
// A plain model of a Toolbar97 toolbar, which the GUI layer draws: it owns
// and parents its buttons and separators, can suspend the arranging of its
// controls, and can be hidden and shown. A button shows a bound
// class-library action (its image, hint and enabled state) with a text of
// its own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class TAction;
class ImageListControl;
class TqsToolbar97;

enum class ButtonLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

class Toolbar97Control : public TObject {
public:
    explicit Toolbar97Control(TqsToolbar97* parent) : parent_(parent) {}
    TqsToolbar97* GetParent() const { return parent_; }
    bool GetVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

private:
    TqsToolbar97* parent_;
    bool visible_ = false;
};

class ToolbarSep97 final : public Toolbar97Control {
public:
    using Toolbar97Control::Toolbar97Control;
};

class ToolbarButton97 final : public Toolbar97Control {
public:
    using Toolbar97Control::Toolbar97Control;

    ButtonLayout GetLayout() const { return layout_; }
    void SetLayout(ButtonLayout layout) { layout_ = layout; }
    ImageListControl* GetImages() const { return images_; }
    void SetImages(ImageListControl* images) { images_ = images; }
    // The bound action, and a counted reference to the object that owns it,
    // which keeps it alive while the button shows it.
    TAction* GetAction() const { return action_; }
    void SetAction(TAction* action, IntfPtr<IInterface> owner);
    std::string GetCaption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    int GetWidth() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    int GetHeight() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    // From the bound action; enabled and without image when there is none.
    bool GetEnabled() const;
    int GetImageIndex() const;
    std::string GetHint() const;

private:
    ButtonLayout layout_ = ButtonLayout::GlyphLeft;
    ImageListControl* images_ = nullptr;
    TAction* action_ = nullptr;
    IntfPtr<IInterface> actionOwner_;
    std::string caption_;
    int width_ = 23;
    int height_ = 22;
};

class TqsToolbar97 : public TObject {
public:
    // The width of a text on the toolbar's canvas; the GUI layer gives its
    // font measure. Without one every text is 0 pixels wide.
    using TTextWidthMeasure = std::function<int(const std::string& text)>;

    explicit TqsToolbar97(TTextWidthMeasure measure = {}) : measure_(std::move(measure)) {}

    bool GetVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    int TextWidth(const std::string& text) const { return measure_ ? measure_(text) : 0; }

    // Arranging of the controls is suspended while at least one BeginUpdate
    // has no EndUpdate yet.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    bool IsArrangingSuspended() const { return updateCount_ > 0; }

    ToolbarButton97& AddButton();
    ToolbarSep97& AddSeparator();
    // Frees every control the toolbar owns.
    void DestroyControls() { controls_.clear(); }
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    Toolbar97Control& Control(int index) const;

private:
    TTextWidthMeasure measure_;
    bool visible_ = true;
    int updateCount_ = 0;
    std::vector<std::unique_ptr<Toolbar97Control>> controls_;
};

}  // namespace vessaro
