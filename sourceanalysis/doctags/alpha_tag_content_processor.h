#pragma once
// Turns a tag's text into unit-doc markup: the text is parsed as the content
// of a "Desc" element of the unit-doc schema, and written back as markup.
// A "<" or "&" that starts no markup the schema knows is the author's text:
// it is kept (written escaped) with a warning. Markup that cannot be read (a
// known element left open, an end tag of no open element, a bad nesting) is
// the author's text as well: the '<' where the parser found it is kept as
// text and the rest read again, with a warning at its place in the source
// file, so the author's words always reach the page.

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
    void Report(IntfPtr<IqsProcessingMessage> message, const IntfPtr<IqsSourceInfo>& fragment);

    IntfPtr<TqsQ4RMLParser> parser_;
    TSGML_DTD_Element* descType_;
    IntfPtr<IqsSourceInfo> source_;
    IntfPtr<IqsProcessingMessages> messages_;
};

}  // namespace vessaro
