#pragma once
// A document: a container element of the schema's "(Root Element)" type that
// holds the root element and any top-level comments and processing
// instructions. The document owns the container, and with it the tree.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/documents/document_element.h"

namespace vessaro {

class TSGML_DTD;

class IqsQ4RMLDocument : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{E00F1FD1-25B2-11D3-9607-0080ADC83DCD}");
    // The container's first child element named after the schema, else its
    // last child element; nil when it has none.
    virtual TSGML_element* GetRootElement() = 0;
    virtual TSGML_element* GetContainer() = 0;
    virtual TSGML_DTD* GetDTD() = 0;
    // The container keeps its type.
    virtual void SetDTD(TSGML_DTD* schema) = 0;
    // The child element named after the schema, taken out; nil when none.
    virtual std::unique_ptr<TSGML_element> ExtractRootElement() = 0;
    // Creates a missing directory without asking.
    virtual void SaveToFile(const std::string& fileName) = 0;
    virtual void Accept(IqsXMLWriter& writer) = 0;
    // The XML declaration when asked for, the document-type line when the
    // schema wants it, then the container's children (WriteTopLevelItems).
    virtual void WriteTo(TqsManualXMLWriter& writer) = 0;
    virtual bool GetWriteXMLDeclaration() = 0;
    virtual void SetWriteXMLDeclaration(bool value) = 0;
    // Normalises the root element only.
    virtual void NormalizeWhitespace(std::uint8_t flags) = 0;
};

class TSGML_Document : public TInterfacedObject, public IqsQ4RMLDocument {
public:
    // The schema must be prepared; it is not owned.
    explicit TSGML_Document(TSGML_DTD* schema);

    TSGML_element* GetRootElement() override;
    TSGML_element* GetContainer() override { return container_.get(); }
    TSGML_DTD* GetDTD() override { return dtd_; }
    void SetDTD(TSGML_DTD* schema) override { dtd_ = schema; }
    std::unique_ptr<TSGML_element> ExtractRootElement() override;
    void SaveToFile(const std::string& fileName) override;
    void Accept(IqsXMLWriter& writer) override;
    void WriteTo(TqsManualXMLWriter& writer) override;
    bool GetWriteXMLDeclaration() override { return writeXMLDeclaration_; }
    void SetWriteXMLDeclaration(bool value) override { writeXMLDeclaration_ = value; }
    void NormalizeWhitespace(std::uint8_t flags) override;

private:
    std::unique_ptr<TSGML_element> container_;
    TSGML_DTD* dtd_;
    bool writeXMLDeclaration_ = false;
};

// The children of a document's container (the root element and the comments
// and processing instructions around it), each on a line of its own.
void WriteTopLevelItems(TSGML_element& container, TqsManualXMLWriter& writer);

}  // namespace vessaro
