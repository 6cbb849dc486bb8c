/*
 * Fills a toolbar from an action bar by discarding the old controls and adding a separator or
 * button for each item in order. Build does this with arranging suspended and shows the toolbar
 * afterwards; AddButton resolves an item to its class-library action and sets up the button.
 */
#include "framework/actions/action_bars_builder.h"

#include "foundation/base/errors.h"
#include "framework/actions/actions_class_library.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XToolbar97";
constexpr int kButtonHeight = 24;

// Suspends the toolbar's arranging for its lifetime.
class TArrangingSuspended {
public:
    explicit TArrangingSuspended(TqsToolbar97& toolbar) : toolbar_(toolbar) { toolbar_.BeginUpdate(); }
    // Running in the destructor, this keeps the update count balanced even when an exception
    // leaves Build halfway.
    ~TArrangingSuspended() { toolbar_.EndUpdate(); }
    TArrangingSuspended(const TArrangingSuspended&) = delete;
    TArrangingSuspended& operator=(const TArrangingSuspended&) = delete;

private:
    TqsToolbar97& toolbar_;
};

}  // namespace

// A 50 pixel text gives 50 - 2 + 42 = 90, and an empty one gives 42. Texts of 48 to 63 pixels
// share one width.
int Toolbar97ButtonWidth(int textWidth) { return textWidth - textWidth % 16 + 42; }

TqsToolbar97ActionBarBuilder::TqsToolbar97ActionBarBuilder(TqsToolbar97* toolbar, ImageListControl* imageList)
    : imageList_(imageList), toolbar_(toolbar) {
    QS_ASSERT(toolbar_, kUnit);
}

void TqsToolbar97ActionBarBuilder::Build(IqsActionbar* actionbar) {
    QS_ASSERT(toolbar_ && TheQ4XApp(), kUnit);
    if (!actionbar) {
        // The old controls stay in place; only a later Build with a bar replaces them.
        toolbar_->SetVisible(false);
        return;
    }
    {
        const TArrangingSuspended suspended(*toolbar_);
        toolbar_->DestroyControls();
        for (int i = 0; i < actionbar->GetCount(); ++i) {
            const IntfPtr<IqsActionbarItem> item = actionbar->GetItem(i);
            QS_ASSERT(item, kUnit);
            switch (item->GetKind()) {
                case kActionbarItemSeparator: toolbar_->AddSeparator().SetVisible(true); break;
                case kActionbarItemAction: AddButton(*item); break;
                default: QS_ASSERT(false, kUnit);
            }
        }
    }
    toolbar_->SetVisible(true);
}

void TqsToolbar97ActionBarBuilder::AddButton(IqsActionbarItem& item) {
    const auto actionItem = Supports<IqsActionbarActionItem>(&item);
    QS_ASSERT(actionItem, kUnit);
    const IntfPtr<IQ4XActionInfo> action = actionItem->GetAction();
    // An item whose action was not found when the bar was loaded ends here, before a button
    // exists.
    if (!action) return;
    const auto info = Supports<IQ4XVCLActionInfo>(action.get());
    QS_ASSERT(info, kUnit);
    TAction* vclAction = info->GetVCLAction();
    QS_ASSERT(vclAction, kUnit);
    info->UpdateVCLAction();

    ToolbarButton97& button = toolbar_->AddButton();
    button.SetVisible(true);
    button.SetLayout(ButtonLayout::GlyphLeft);
    button.SetImages(imageList_);
    // The button keeps only a plain pointer to the action, so it also takes a reference to info,
    // which owns it.
    button.SetAction(vclAction, IntfPtr<IInterface>(info.get()));
    button.SetCaption(info->GetShortCaption());
    // The caption must be set first, because the width is measured from it.
    button.SetWidth(Toolbar97ButtonWidth(toolbar_->TextWidth(button.GetCaption())));
    button.SetHeight(kButtonHeight);
}

}  // namespace vessaro
