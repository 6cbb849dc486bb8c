#pragma once
// The class-library action that menus and toolbars bind to: a caption, a
// hint, an image index and an enabled state, with Execute and Update that
// the actions of the framework and of the action system override. It is a
// plain model; the GUI layer shows it and calls Update when it refreshes
// its actions.

#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class TAction : public TObject {
public:
    // Runs the action; true when it was handled.
    virtual bool Execute() { return false; }
    // Refreshes the enabled state; true when the action took care of it.
    virtual bool Update() { return false; }

    std::string GetCaption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    std::string GetHint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    // -1 without image.
    int GetImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool GetDisableIfNoHandler() const { return disableIfNoHandler_; }
    void SetDisableIfNoHandler(bool disable) { disableIfNoHandler_ = disable; }

private:
    std::string caption_;
    std::string hint_;
    int imageIndex_ = -1;
    bool enabled_ = true;
    bool disableIfNoHandler_ = true;
};

}  // namespace vessaro
