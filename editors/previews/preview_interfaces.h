#pragma once
// What the XML editor knows of the HTML previews: a preview generator writes
// the preview of an element into a writer; an add-in of the category
// "HTML PreviewGenerators" makes generators for the document type it is
// named after; a viewer shows the HTML text.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/documents/xml_writer_interface.h"

namespace vessaro {

class TSGML_element;

inline constexpr TGUID kHTMLPreviewGeneratorsCategory = TGUID::Parse("{4F03DEA6-3534-11D3-961E-0080ADC83DCD}");

class IqsXMLEditor_HTMLPreviewGenerator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{23568F51-28D8-11D3-960C-0080ADC83DCD}");
    // Writes the page of the element (the root of what is shown) into the
    // writer; both must be given.
    virtual void GenerateHTML(TSGML_element* root, IntfPtr<IqsXMLWriter> writer) = 0;
};

class IqsHTMLPreviewGeneratorAddIn : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{4F03DEA7-3534-11D3-961E-0080ADC83DCD}");
    virtual IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> CreatePreviewGenerator() = 0;
};

class IqsXMLEditor_HTMLViewer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{23568F53-28D8-11D3-960C-0080ADC83DCD}");
    virtual void ShowHTML(const std::string& html) = 0;
};

}  // namespace vessaro
