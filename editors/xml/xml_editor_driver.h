#pragma once
// The caret, selection and text operations the XML commands need, over an
// XML memo, and the pair of a memo and its driver that the pick list and
// the inspector hand back to the commands.

#include <string>

#include "foundation/base/geometry.h"
#include "foundation/base/object.h"

namespace vessaro {

class TqsXMLSyntaxMemo;

// Colouring token codes of the "<" and ">" of tags (the generated scripts'
// sections give them).
inline constexpr int kTagOpenTokenCode = 22;
inline constexpr int kTagCloseTokenCode = 23;

class IqsXMLEditorDriver : public virtual IInterface {
public:
    // Without a trailing NUL.
    virtual std::string GetSelectedText(TqsXMLSyntaxMemo& memo) = 0;
    virtual void ReplaceSelection(TqsXMLSyntaxMemo& memo, const std::string& text) = 0;
    virtual void SetSelection(TqsXMLSyntaxMemo& memo, int start, int length) = 0;
    // Inserts before + after at the caret; the caret ends between them.
    virtual void InsertAroundCaret(TqsXMLSyntaxMemo& memo, const std::string& before, const std::string& after) = 0;
    virtual TPoint GetCaretScreenPoint(TqsXMLSyntaxMemo& memo, int& lineHeight) = 0;
    // Below the character at the position; pop-ups are placed there.
    virtual TPoint GetScreenPointOfPosition(TqsXMLSyntaxMemo& memo, int position, int& lineHeight) = 0;
    // The start tag around the caret ("<" and ">" positions); end tags are passed over.
    virtual bool FindStartTagAroundCaret(TqsXMLSyntaxMemo& memo, int& start, int& end) = 0;
    // The text of a range; the selection is restored whatever happens.
    virtual std::string GetTextRange(TqsXMLSyntaxMemo& memo, int start, int length) = 0;
    virtual void SetFocus(TqsXMLSyntaxMemo& memo) = 0;
};

class TqsXMLEditorDriver_SyntaxMemo : public TInterfacedObject, public virtual IqsXMLEditorDriver {
public:
    std::string GetSelectedText(TqsXMLSyntaxMemo& memo) override;
    void ReplaceSelection(TqsXMLSyntaxMemo& memo, const std::string& text) override;
    void SetSelection(TqsXMLSyntaxMemo& memo, int start, int length) override;
    void InsertAroundCaret(TqsXMLSyntaxMemo& memo, const std::string& before, const std::string& after) override;
    TPoint GetCaretScreenPoint(TqsXMLSyntaxMemo& memo, int& lineHeight) override;
    TPoint GetScreenPointOfPosition(TqsXMLSyntaxMemo& memo, int position, int& lineHeight) override;
    bool FindStartTagAroundCaret(TqsXMLSyntaxMemo& memo, int& start, int& end) override;
    std::string GetTextRange(TqsXMLSyntaxMemo& memo, int start, int length) override;
    void SetFocus(TqsXMLSyntaxMemo& memo) override;
};

class IqsXMLTextEditorAndDriver : public virtual IInterface {
public:
    virtual IntfPtr<IqsXMLEditorDriver> GetDriver() = 0;
    virtual TqsXMLSyntaxMemo* GetEditor() = 0;
    virtual void SetDriver(IntfPtr<IqsXMLEditorDriver> driver) = 0;
    virtual void SetEditor(TqsXMLSyntaxMemo* editor) = 0;
};

// The editor is a plain reference.
class TqsXMLTextEditorAndDriver : public TInterfacedObject, public virtual IqsXMLTextEditorAndDriver {
public:
    IntfPtr<IqsXMLEditorDriver> GetDriver() override { return driver_; }
    TqsXMLSyntaxMemo* GetEditor() override { return editor_; }
    void SetDriver(IntfPtr<IqsXMLEditorDriver> driver) override { driver_ = std::move(driver); }
    void SetEditor(TqsXMLSyntaxMemo* editor) override { editor_ = editor; }

private:
    IntfPtr<IqsXMLEditorDriver> driver_;
    TqsXMLSyntaxMemo* editor_ = nullptr;
};

}  // namespace vessaro
