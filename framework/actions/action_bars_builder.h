#pragma once
// The builder that fills a Toolbar97 toolbar from an action bar.

#include "framework/actions/action_bars.h"
#include "framework/actions/action_bars_toolbar97.h"

namespace vessaro {

class ImageListControl;

class TqsToolbar97ActionBarBuilder final : public TInterfacedObject, public virtual IqsActionbarBuilder {
public:
    // The toolbar must be given; the image list may be nil. Neither is owned.
    TqsToolbar97ActionBarBuilder(TqsToolbar97* toolbar, ImageListControl* imageList);

    // A nil bar hides the toolbar. Otherwise the toolbar's controls are
    // replaced by one separator per separator item and one button per action
    // item with an action (items without action are passed over), and the
    // toolbar is shown.
    void Build(IqsActionbar* actionbar) override;

private:
    void AddButton(IqsActionbarItem& item);

    ImageListControl* imageList_;
    TqsToolbar97* toolbar_;
};

// A button's width for a text of that many pixels: rounded down to a
// multiple of 16, plus 42.
int Toolbar97ButtonWidth(int textWidth);

}  // namespace vessaro
