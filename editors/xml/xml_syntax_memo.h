#pragma once
// TqsXMLSyntaxMemo: the XML editor's text control. A memo that knows the
// doctype whose schema governs its text, the element type that stands for
// the context when nothing is open at the caret (empty in the XML editor),
// and the element inspector its Inspect Element command fills. A window
// that shows it gives it the screen point of a text position and the focus.

#include <functional>
#include <string>

#include "editors/memo/syntax_memo.h"
#include "foundation/base/geometry.h"

namespace vessaro {

class IqsXMLElementInspector;

// What the memo's window offers; without one, points are (0, 0) and the
// line height the fixed text metrics' 13.
struct XMLMemoWindow {
    // The screen point below the character at the position; sets the line height.
    std::function<TPoint(int position, int& lineHeight)> screenPointOf;
    std::function<void()> setFocus;
};

class TqsXMLSyntaxMemo : public TqsSyntaxMemo {
public:
    TqsXMLSyntaxMemo() = default;
    explicit TqsXMLSyntaxMemo(MemoTextStore& store) : TqsSyntaxMemo(store) {}

    const std::string& Schema() const { return schema_; }
    void SetSchema(const std::string& schema) { schema_ = schema; }
    const std::string& ParentElement() const { return parentElement_; }
    void SetParentElement(const std::string& name) { parentElement_ = name; }
    const IntfPtr<IqsXMLElementInspector>& ElementInspector() const { return inspector_; }
    void SetElementInspector(IntfPtr<IqsXMLElementInspector> inspector);

    void SetWindow(XMLMemoWindow window) { window_ = std::move(window); }
    TPoint ScreenPointOf(int position, int& lineHeight) const;
    void SetFocus() const;

private:
    std::string schema_;
    std::string parentElement_;
    IntfPtr<IqsXMLElementInspector> inspector_;
    XMLMemoWindow window_;
};

}  // namespace vessaro
