#pragma once
// The writer that walks a document tree: the visitor side of the tree. A
// node's Accept calls the operation for its kind; the writer walks an
// element's children itself.

#include "foundation/files/writer.h"

namespace vessaro {

class IqsQ4RMLDocument;
class TSGML_element;
class TSGML_CDataSection;
class TSGML_Comment;
class TSGML_PI;
class TSGML_EntityReference;
class TSGML_CharacterReference;
class TSGML_Data;

class IqsXMLWriter : public virtual IqsWriter {
public:
    static constexpr TGUID IID = TGUID::Parse("{786F4F81-7666-11D3-969A-0080ADC83DCD}");
    virtual void WriteDocument(IqsQ4RMLDocument* document) = 0;
    virtual void WriteElement(TSGML_element* element) = 0;
    virtual void WriteChildren(TSGML_element* element) = 0;
    virtual void WriteStartTag(TSGML_element* element) = 0;
    virtual void WriteEndTag(TSGML_element* element) = 0;
    virtual void WriteCDataSection(TSGML_CDataSection* node) = 0;
    virtual void WriteComment(TSGML_Comment* node) = 0;
    virtual void WriteProcessingInstruction(TSGML_PI* node) = 0;
    virtual void WriteEntityReference(TSGML_EntityReference* node) = 0;
    virtual void WriteCharacterReference(TSGML_CharacterReference* node) = 0;
    virtual void WriteTextData(TSGML_Data* node) = 0;
    virtual bool GetSpaceBeforeEmptyTagClose() = 0;
    virtual void SetSpaceBeforeEmptyTagClose(bool value) = 0;
};

}  // namespace vessaro
