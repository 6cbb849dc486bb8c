#pragma once
// A tree processor whose default handlers copy the walked nodes to an XML
// writer, so a converter that changes a few elements copies all others
// faithfully. Comments and processing instructions are not copied.

#include <string>

#include "foundation/documents/xml_writer_interface.h"
#include "foundation/markup/tree_processor.h"

namespace vessaro {

class TqsSGMLProcessorWithXMLWriter : public TqsSGMLProcessor, public IqsSGMLProcessor {
public:
    // Writes on a TqsXMLWriter without attribute escaping.
    explicit TqsSGMLProcessorWithXMLWriter(TSGML_DTD* schema);

    bool ConvertFile(const std::string& sourceFileName, const std::string& targetFileName) override {
        return TqsSGMLProcessor::ConvertFile(sourceFileName, targetFileName);
    }
    bool ProcessDocument(TSGML_element* root, IntfPtr<IInterface> source) override {
        return TqsSGMLProcessor::ProcessDocument(root, std::move(source));
    }
    IntfPtr<IqsProcessingMessages> GetMessages() override { return TqsSGMLProcessor::GetMessages(); }
    IntfPtr<IqsWriter> GetWriter() override { return IntfPtr<IqsWriter>(writer_.get()); }
    // Nil clears the writer; a writer that is no XML writer raises the OLE
    // error for a missing interface.
    void SetWriter(IntfPtr<IqsWriter> writer) override;

    // Resets the writer.
    void BeforeProcessing() override;
    void BeforeElement(TSGML_element* element) override;
    void AfterElement(TSGML_element* element) override;
    void ProcessText(TSGML_Data* node) override;
    void ProcessEntityReference(TSGML_EntityReference* node) override;
    void ProcessCharacterReference(TSGML_CharacterReference* node) override;
    void ProcessCDataSection(TSGML_CDataSection* node) override;

    // Appends to the writer; handlers write their own output with it.
    void Write(const std::string& text);
    IqsXMLWriter* GetXMLWriter() const { return writer_.get(); }

private:
    IntfPtr<IqsXMLWriter> writer_;
};

}  // namespace vessaro
