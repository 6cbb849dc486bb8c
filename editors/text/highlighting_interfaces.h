#pragma once
// What the message highlighter asks of editors: a view that hands out a
// highlighter of its control (the text editors, the XML editor), and an
// editor add-in that says it can show a message's position.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/messages/message_viewers.h"

namespace vessaro {

class IqsMessageHighlightingView : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{529F8361-482B-11D3-963C-000000000000}");
    // The highlighter over the view's text control; the source is not
    // looked at by the editors we have.
    virtual IntfPtr<IqsControlSpecificMessageHighlighter> GetMessageHighlighter(IqsSourceInfo* source) = 0;
    // True for the text editors, false for the XML editor; the argument is
    // not looked at.
    virtual bool IsPlainTextView(int value) = 0;
};

class IqsHighlightingEditorAddIn : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D81AFE92-48D1-11D3-963D-000000000000}");
    // Whether the add-in's editors can show a message's position; the text
    // editors answer true without looking at the argument.
    virtual bool CanHighlightMessages(int value) = 0;
};

}  // namespace vessaro
