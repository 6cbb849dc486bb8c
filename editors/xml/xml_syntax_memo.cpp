// The XML memo's properties and its window's services.

#include "editors/xml/xml_syntax_memo.h"

#include "editors/xml/element_inspector.h"

namespace vessaro {

void TqsXMLSyntaxMemo::SetElementInspector(IntfPtr<IqsXMLElementInspector> inspector) {
    inspector_ = std::move(inspector);
}

TPoint TqsXMLSyntaxMemo::ScreenPointOf(int position, int& lineHeight) const {
    // Set before the call, so a missing callback, or one that leaves the parameter alone, still
    // gives a usable height; the point falls back to (0, 0) by itself.
    lineHeight = 13;
    return window_.screenPointOf ? window_.screenPointOf(position, lineHeight) : TPoint{};
}

void TqsXMLSyntaxMemo::SetFocus() const {
    if (window_.setFocus) window_.setFocus();
}

}  // namespace vessaro
