// The image-list browser's add-in, command and lines.

#include "framework/application/image_list_browser.h"

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "framework/actions/command_manager.h"
#include "framework/application/debug_viewers.h"
#include "framework/components/auto_registration.h"

namespace vessaro {

namespace {

const char* const kUnit = "U_ImageListBrowser";
// A command category and an image list number: both are 1 but count different things, so one
// cannot stand in for the other.
constexpr int kToolsMenuItems = 1;
constexpr int kMenuToolbarImages = 1;

// A 16 by 16 picture of four coloured tiles on a dark frame.
TqsBitmap TilesPicture() {
    TqsBitmap bitmap;
    bitmap.Width = 16;
    bitmap.Height = 16;
    bitmap.PixelFormat = BitmapPixelFormat::Bit32;
    // 256 is 16 times 16. The loops below cover 1 to 14 only, so the outermost ring of pixels
    // stays 0.
    bitmap.Pixels.assign(256, 0u);
    const std::uint32_t tiles[4] = {0xFFD04030u, 0xFF30A040u, 0xFF3060C0u, 0xFFE0B020u};
    for (int y = 1; y < 15; ++y) {
        for (int x = 1; x < 15; ++x) {
            // Frame lines run along 1 and 14 and through the middle at 7 and 8, leaving four tiles
            // of 5 by 5 pixels at 2 to 6 and 9 to 13.
            const bool frame = x == 1 || x == 14 || y == 1 || y == 14 || x == 7 || x == 8 || y == 7 || y == 8;
            // The row half adds 0 or 2 and the column half 0 or 1: pixel (10, 3) takes tiles[1],
            // pixel (3, 10) takes tiles[2].
            bitmap.At(x, y) = frame ? 0xFF303030u : tiles[(y < 8 ? 0 : 2) + (x < 8 ? 0 : 1)];
        }
    }
    return bitmap;
}

}  // namespace

TShowImageListBrowserAction::TShowImageListBrowserAction() {
    SetCaption("ImageList Browser...");
    // Index 0 refers to the add-in's own image list; MergeImageLists later replaces it with the
    // place in the merged list.
    SetImageIndex(0);
}

// Returns true in both cases, even when no application is set and only the error box was shown.
bool TShowImageListBrowserAction::Execute() {
    if (IntfPtr<IqsQ4XApplication> application = TheQ4XApp())
        TheDebugViewerWindows().ShowImageListBrowser(*application);
    else
        UIHost().MessageBox(DialogKind::Error, "Internal bug in AddIn, TheQ4XApp not set", DialogButtons::Ok);
    return true;
}

TqsImageListBrowserAddIn::TqsImageListBrowserAddIn() {
    SetInfo(TGUID::Parse("{56D7D943-C1B9-11D2-956B-0080ADC83DCD}"), "ImageListBrowser", "Q4X ImageList Browser",
            "Simple tool for browsing installed ImageLists", "Orvikdata AS");
    // Has to be the first picture added, since the action counts on finding it at index 0.
    images_.Add(TilesPicture());
}

void TqsImageListBrowserAddIn::Install(IqsQ4XApplication* application) {
    QS_ASSERT(application, kUnit);
    // action_ is a member, so the pointer passed here is valid only as long as this add-in lives.
    application->GetCommandManager()->RegisterGlobalCommand(this, kToolsMenuItems, &action_);
}

void TqsImageListBrowserAddIn::MergeImageLists(IqsImageListManager* manager) {
    QS_ASSERT(manager, kUnit);
    const int offset = manager->MergeImageList(GetGUID(), 0, kMenuToolbarImages, &images_);
    // The offset is where this add-in's pictures begin in the merged list: with 24 the command
    // uses image 24. Counting from 0 rather than from the current index keeps a second merge from
    // adding up offsets. A negative result leaves the index as it was.
    if (offset >= 0) action_.SetImageIndex(0 + offset);
}

void QueueImageListBrowserAddIn() {
    AutoRegService().RegisterAddIn(kMiscAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsImageListBrowserAddIn)),
                                   false);
}

// Each line carries the list's number, which is what ImageListBrowserPageOf takes to look the list
// up again.
std::vector<ImageListBrowserLine> ImageListBrowserLines(IqsQ4XApplication& application) {
    std::vector<ImageListBrowserLine> lines;
    IntfPtr<IqsImageLists> lists = application.GetImageLists();
    for (int i = 0; i < lists->GetCount(); ++i) {
        IntfPtr<IqsImageList> list = lists->GetItem(i);
        lines.push_back(ImageListBrowserLine{list->GetName(), list->GetID()});
    }
    return lines;
}

// An unknown number leaves the page untouched. A list without images has already filled in the
// number and description when false is returned, so use the page only after true.
bool ImageListBrowserPageOf(IqsQ4XApplication& application, int number, ImageListBrowserPage& page) {
    IntfPtr<IqsImageList> list = application.GetImageLists()->FindByID(number);
    if (!list) {
        UIHost().MessageBox(DialogKind::Error, "Unable to retrive imagelist with category: " + std::to_string(number),
                            DialogButtons::Ok);
        return false;
    }
    QS_ASSERT(list->GetID() == number, kUnit);
    page.categoryId = std::to_string(number);
    page.description = list->GetDescription();
    // A plain pointer to the control the image list supplies; the page does not own it and must
    // not delete it.
    page.images = list->GetImageList();
    if (!page.images) {
        UIHost().MessageBox(DialogKind::Error, "IqsImageList lacked a TImageList!", DialogButtons::Ok);
        return false;
    }
    return true;
}

}  // namespace vessaro
