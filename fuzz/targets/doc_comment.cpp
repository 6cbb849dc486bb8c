// The text of one doc comment through the comment parser and the tag
// content processor, as the Object Pascal parser hands a comment on. Every
// tag whose content is not the error mark must read back strictly as
// unit-doc markup: whatever was kept as the author's text is written escaped.
// Fitted into a paragraph of a topic, as a template puts a tag's text, it
// must read as help source.

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/documents/document_tree.h"
#include "foundation/markup/markup_parser.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "foundation/markup/builtin_schemas.h"
#include "output/helpsource/open_elements.h"
#include "sourceanalysis/doctags/alpha_tag_content_processor.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro::fuzz {

namespace {

void ExpectStrictMarkup(const TJavaDocTag& tag) {
    if (tag.Content.empty() || tag.Content == "Error in DocComment") return;
    IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("content", false, "", true));
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(tag.Content.data()));
    TSGML_element desc(TheUnitDocDTD().Desc->InternedName);
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    if (!parser->ParseIntoElement(source, 0, static_cast<std::int32_t>(tag.Content.size()), &desc, nullptr)) {
        Finding("a tag's content does not read back as markup:\n" + tag.Content);
        return;
    }
    // The topic's content: a paragraph holding the text.
    const std::vector<OpenElement> open = {{"Topic", "<Topic>"}, {"P", "<P>"}};
    const std::string topic = "<P>" + FitIntoOpenElements(tag.Content, open, TheHelpSourceDTD()) + "</P>";
    IntfPtr<IqsSourceInfo> fitted(new TqsSourceInfo("topic", false, "", true));
    fitted->SetBufferAddress(reinterpret_cast<std::uintptr_t>(topic.data()));
    TSGML_element root(TheHelpSourceDTD().FindElementType("Topic")->InternedName);
    const IntfPtr<TqsQ4RMLParser> topicParser(new TqsQ4RMLParser);
    if (!topicParser->ParseIntoElement(fitted, 0, static_cast<std::int32_t>(topic.size()), &root, nullptr))
        Finding("a tag's content fitted into a paragraph does not read as help source:\n" + topic);
}

}  // namespace

int DocComment(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    // Exactly the text's bytes (one for an empty text, whose address must
    // not be nil), so that a read past the end is seen.
    const auto buffer = std::make_unique<char[]>(std::max<std::size_t>(size, 1));
    std::copy(text.begin(), text.end(), buffer.get());
    IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("Unit1.pas", true, "", false));
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(buffer.get()));
    const IntfPtr<TQ4R_AlphaTagContentXMLProcessor> processor(new TQ4R_AlphaTagContentXMLProcessor);
    processor->SetSourceInfo(source);
    processor->SetProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
    TJavaDocCommentParser parser;
    TJavaDocTags tags;
    Expect([&] {
        parser.Parse(buffer.get(), static_cast<std::int32_t>(size), processor.get(), &tags);
        for (int i = 0; i < tags.SingleTagCount(); ++i) ExpectStrictMarkup(*tags.GetSingleTag(i));
        for (int g = 0; g < tags.GroupCount(); ++g)
            for (int i = 0; i < tags.GetGroup(g)->Count(); ++i) ExpectStrictMarkup(*tags.GetGroup(g)->GetTag(i));
    });
    return 0;
}

}  // namespace vessaro::fuzz
