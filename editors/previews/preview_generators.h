#pragma once
// The five preview generators, one per document type. Each owns its
// converter for its whole life and lends it the caller's writer for one
// run.

#include <string>

#include "editors/previews/preview_interfaces.h"

namespace vessaro {

class TqsSGMLProcessorWithXMLWriter;

// The element-style template all previews use, shipped beside the program.
std::string PreviewTemplateFileName();

class TqsEditorPreview : public TInterfacedObject, public virtual IqsXMLEditor_HTMLPreviewGenerator {
public:
    // The converter's writer slot holds the given writer while the element
    // is processed as a document; its previous writer is put back
    // afterwards, also when the run fails.
    void GenerateHTML(TSGML_element* root, IntfPtr<IqsXMLWriter> writer) override;
    TqsSGMLProcessorWithXMLWriter& Converter() { return *converter_; }

protected:
    explicit TqsEditorPreview(IntfPtr<TqsSGMLProcessorWithXMLWriter> converter);
    ~TqsEditorPreview() override;

private:
    IntfPtr<TqsSGMLProcessorWithXMLWriter> converter_;
};

class TqsEditorPreview_HelpSource : public TqsEditorPreview {
public:
    explicit TqsEditorPreview_HelpSource(const std::string& templateFile);
};

class TqsEditorPreview_UnitDoc : public TqsEditorPreview {
public:
    explicit TqsEditorPreview_UnitDoc(const std::string& templateFile);
};

class TqsEditorPreview_Grammar : public TqsEditorPreview {
public:
    explicit TqsEditorPreview_Grammar(const std::string& templateFile);
};

// Raises "Unable to find DTD: QSDatabaseSchemaDoc" without that schema.
class TqsEditorPreview_DatabaseSchemaDoc : public TqsEditorPreview {
public:
    explicit TqsEditorPreview_DatabaseSchemaDoc(const std::string& templateFile);
};

// Raises "Unable to find DTD: QSCategoryDoc" without that schema.
class TqsEditorPreview_CategoryDoc : public TqsEditorPreview {
public:
    explicit TqsEditorPreview_CategoryDoc(const std::string& templateFile);
};

}  // namespace vessaro
