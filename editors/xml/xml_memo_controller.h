#pragma once
// The command controller every XML memo shares: Inspect Element (200)
// edits the attributes of the start tag at the caret in the element
// inspector and writes the tag back; Element Picklist (201) offers the
// element types allowed at the caret and inserts the chosen one with its
// templates; context help opens the topic of the element whose start tag is
// at the caret. None of them parses the whole document. Find, Replace and
// Find next go to the standard controller.

#include <memory>
#include <string>

#include "editors/text/standard_controller.h"
#include "editors/xml/current_schema_provider.h"
#include "editors/xml/element_inspector.h"
#include "editors/xml/element_picker.h"
#include "editors/xml/start_tag_parser.h"
#include "editors/xml/xml_editor_driver.h"

namespace vessaro {

class TqsXMLSyntaxMemo;
class IqsXMLEditor_SchemaImageList;
class TqsXMLWriter;
class TSGML_DTD;
class TSGML_DTD_Element;
class TSGML_element;

class IqsSyntaxMemoContextHelp : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{2092A8AF-988E-4271-9E07-6B797BCC93FB}");
    virtual bool ShowContextHelp(TqsSyntaxMemo& memo) = 0;
};

class IqsXMLEditorController : public virtual IInterface {
public:
    virtual void SetElementPicker(IntfPtr<IqsXMLElementPicker> picker) = 0;
    virtual void SetCurrentDTDProvider(IntfPtr<IqsXMLEditor_CurrentDTDProvider> provider) = 0;
    virtual IntfPtr<IqsXMLElementPicker> GetElementPicker() = 0;
    virtual IntfPtr<IqsXMLEditor_CurrentDTDProvider> GetCurrentDTDProvider() = 0;
};

class TqsStandardXMLSyntaxMemoController : public TqsStandardSyntaxMemoController,
                                           public virtual IqsSyntaxMemoContextHelp,
                                           public virtual IqsXMLElementInspectorEventHandler,
                                           public virtual IqsXMLElementPickerCallback,
                                           public virtual IqsXMLEditorController {
public:
    TqsStandardXMLSyntaxMemoController();

    bool ShowContextHelp(TqsSyntaxMemo& memo) override;
    void HandleElementInspectorEvent(IqsXMLElementInspector* inspector, int kind, TSGML_element* element) override;
    void ElementPicked(IqsXMLTextEditorAndDriver* pair, const TSGML_DTD_Element* type) override;
    void SetElementPicker(IntfPtr<IqsXMLElementPicker> picker) override { picker_ = std::move(picker); }
    void SetCurrentDTDProvider(IntfPtr<IqsXMLEditor_CurrentDTDProvider> provider) override {
        schemaProvider_ = std::move(provider);
    }
    IntfPtr<IqsXMLElementPicker> GetElementPicker() override { return picker_; }
    IntfPtr<IqsXMLEditor_CurrentDTDProvider> GetCurrentDTDProvider() override { return schemaProvider_; }

    const IntfPtr<IqsXMLEditorDriver>& Driver() const { return driver_; }
    // The "<" and ">" of the tag the last Inspect Element selected; -1 when none.
    int InspectedTagStart() const { return tagStart_; }
    int InspectedTagEnd() const { return tagEnd_; }

    void HandleInspectElement(TqsXMLSyntaxMemo& memo);
    void HandleSuggestElement(TqsXMLSyntaxMemo& memo);
    // What Element Picklist offers at the caret: the element types the open
    // element allows (every type when none is open, which beeps), without
    // deprecated ones and those unlisted under the open element.
    ElementTypeList InsertableTypesAtCursor(TqsXMLSyntaxMemo& memo, TSGML_DTD& schema);
    // The start tag at the caret parsed into a new element; nil when there
    // is none or it does not parse.
    std::unique_ptr<TSGML_element> ParseStartTagAtCursor(TqsXMLSyntaxMemo& memo);

protected:
    ~TqsStandardXMLSyntaxMemoController() override;
    void DoHandleCommand(TqsSyntaxMemo& memo, int& command) override;

private:
    const TSGML_DTD_Element* FindElementTypeAtCursor(TqsXMLSyntaxMemo& memo, TSGML_DTD* schema,
                                                     const TSGML_DTD_Element* parentType);

    IntfPtr<IqsXMLEditorDriver> driver_;
    IntfPtr<IqsXMLElementPicker> picker_;
    IntfPtr<TqsXMLTextEditorAndDriver> pair_;
    IntfPtr<IqsXMLEditor_CurrentDTDProvider> schemaProvider_;
    IntfPtr<TqsXMLWriter> writer_;
    TqsStartTagParser startTagParser_;
    int tagStart_ = -1;
    int tagEnd_ = -1;
    std::unique_ptr<TSGML_element> scratch_;
};

// The schema's image list as the XML editor window finds or makes it; nil
// without the provider service.
IntfPtr<IqsXMLEditor_SchemaImageList> SchemaImageListFor(const TSGML_DTD& schema);

// The controller all XML memos share, made on first use.
IntfPtr<TqsStandardXMLSyntaxMemoController> SharedXMLMemoController();

}  // namespace vessaro
