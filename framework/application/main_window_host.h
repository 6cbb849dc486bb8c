#pragma once
// What the application object needs from the program's main window, and a
// headless stand-in used until the window exists and in tests.

#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "framework/images/image_list_control.h"

namespace vessaro {

class IqsViewContainer;

class IqsMainWindow {
public:
    virtual ~IqsMainWindow() = default;
    virtual std::string GetCaption() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual int GetLeft() = 0;
    virtual void SetLeft(int value) = 0;
    virtual int GetTop() = 0;
    virtual void SetTop(int value) = 0;
    virtual int GetWidth() = 0;
    virtual void SetWidth(int value) = 0;
    virtual int GetHeight() = 0;
    virtual void SetHeight(int value) = 0;
    virtual bool GetVisible() = 0;
    virtual void SetVisible(bool visible) = 0;
    // The simple text of the status bar.
    virtual std::string GetStatusText() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // Docks the container in the "Open Documents" page.
    virtual void DockViewContainer(IqsViewContainer* container) = 0;
    // Brings the "Open Documents" page to the front.
    virtual void ShowOpenDocuments(IqsViewContainer* container) = 0;
    virtual IntfPtr<IqsViewContainer> GetActiveViewContainer() = 0;
    // The image lists of the program's image-list data module.
    virtual ImageListControl* CommandImages() = 0;
    virtual ImageListControl* DocumentTypeImages() = 0;
};

// Keeps every value as set; the active view container is whatever was docked
// or shown last.
class HeadlessMainWindow final : public IqsMainWindow {
public:
    std::string GetCaption() override { return caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    int GetLeft() override { return left_; }
    void SetLeft(int value) override { left_ = value; }
    int GetTop() override { return top_; }
    void SetTop(int value) override { top_ = value; }
    int GetWidth() override { return width_; }
    void SetWidth(int value) override { width_ = value; }
    int GetHeight() override { return height_; }
    void SetHeight(int value) override { height_ = value; }
    bool GetVisible() override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    std::string GetStatusText() override { return statusText_; }
    void SetStatusText(const std::string& text) override { statusText_ = text; }
    void DockViewContainer(IqsViewContainer* container) override;
    void ShowOpenDocuments(IqsViewContainer* container) override;
    IntfPtr<IqsViewContainer> GetActiveViewContainer() override;
    ImageListControl* CommandImages() override { return &commandImages_; }
    ImageListControl* DocumentTypeImages() override { return &documentTypeImages_; }

    int DockedCount() const { return docked_; }
    void Forget() { active_.reset(); }

private:
    std::string caption_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = false;
    std::string statusText_;
    int docked_ = 0;
    IntfPtr<IInterface> active_;
    ImageListControl commandImages_{16, 16};
    ImageListControl documentTypeImages_{16, 16};
};

}  // namespace vessaro
