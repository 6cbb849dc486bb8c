#pragma once
// Completes the links of unit documentation: inside the documentation of a
// class or interface, a See or xJump link that names only a member
// (Property, Method or Event, without a dot) means a member of that type, so
// it gains the type's name as its Class or Interface attribute. One
// description text at a time is parsed as the content of a unit-doc "Desc"
// element, completed and written back.

#include <string>

#include "foundation/markup/markup_parser.h"
#include "foundation/markup/xml_writer_processor.h"
#include "sourceanalysis/doctags/see_tag_completer.h"

namespace vessaro {

class TL1Vessaro_SeeTagCompleter : public TqsSGMLProcessorWithXMLWriter, public IqsSeeTagCompleter {
public:
    TL1Vessaro_SeeTagCompleter();

    // The text with its links completed, as the XML writer writes the parsed
    // content. A text the parser finds errors in comes back unchanged, so
    // nothing of it is lost.
    std::string Complete(const std::string& text) override;
    // Kept; completion does not use it.
    void SetContextText(const std::string& text) override { context_ = text; }
    void SetCurrentTypeName(const std::string& name) override { currentTypeName_ = name; }
    void SetCurrentTypeIsInterface(bool value) override { currentTypeIsInterface_ = value; }

    const std::string& GetContextText() const { return context_; }

protected:
    void RegisterElementProcessors() override;
    // Adds the current type to a member link that names no type.
    virtual void CompleteLink(TSGML_element* element);

private:
    void EP_See(TSGML_element* element);

    IntfPtr<TqsQ4RMLParser> parser_;
    TSGML_DTD_Element* descType_;
    IntfPtr<IqsSourceInfo> source_;
    std::string context_;
    std::string currentTypeName_;
    bool currentTypeIsInterface_ = false;
};

}  // namespace vessaro
