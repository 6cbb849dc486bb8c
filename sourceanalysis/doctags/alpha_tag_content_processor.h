#pragma once
// Turns a tag's text into unit-doc markup: the text is parsed as the content
// of a "Desc" element of the unit-doc schema, and written back as markup.
// A "<" or "&" that starts no markup the schema knows is the author's text:
// it is kept (written escaped) with a warning. Markup errors (a known element
// left open, a bad nesting) reach the message list with their position in
// the source file; the tag then reads "Error in DocComment".

#include "foundation/markup/markup_parser.h"
#include "sourceanalysis/doctags/javadoc_comment_parser.h"

namespace vessaro {

class TQ4R_AlphaTagContentXMLProcessor : public TInterfacedObject,
                                         public IqsAlphaTagContentXMLProcessorWithReporting {
public:
    TQ4R_AlphaTagContentXMLProcessor();

    void ProcessTagContent(const char* start, std::int32_t length, const char* sourcePosition,
                           TJavaDocTag* tag) override;
    void SetSourceInfo(IntfPtr<IqsSourceInfo> source) override { source_ = std::move(source); }
    void SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) override { messages_ = std::move(messages); }

private:
    IntfPtr<TqsQ4RMLParser> parser_;
    TSGML_DTD_Element* descType_;
    IntfPtr<IqsSourceInfo> source_;
    IntfPtr<IqsProcessingMessages> messages_;
};

}  // namespace vessaro
