/*
 * Runs the markup tokenizer over a text in memory, with a handler that gathers tags and text into
 * a THTMLReading as the tokenizer calls it back. Problems come from three places, in this order:
 * stray markup characters the handler is told of, a parsing error that ends the run, and the
 * messages the tokenizer leaves behind. Attribute lookups ignore letter case, and values stay
 * unexpanded until a caller passes them to ExpandHTMLReferences.
 */
#include "output/htmlconvert/html_tag_reader.h"

#include <cstdint>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/markup/markup_tokenizer.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "output/htmlconvert/html_values.h"

namespace vessaro {

namespace {

class TTagCollector : public TInterfacedObject, public IqsQ4RML_DocumentHandler {
public:
    explicit TTagCollector(THTMLReading& reading) : reading_(reading) {}

    void StartDocument() override {}
    void EndDocument() override {}
    void Comment(const PointerAndLength&) override {}
    void ProcessingInstruction(const PointerAndLength&, const PointerAndLength&) override {}
    void StartTag(TqsStartTagDuringParsing& tag) override {
        THTMLTag collected;
        collected.Name = tag.Name;
        for (int i = 0; i < tag.GetAttributeCount(); ++i)
            collected.Attributes.emplace_back(tag.GetAttribute(i).GetName(), tag.GetAttribute(i).GetValue());
        reading_.Tags.push_back(std::move(collected));
    }
    void EndTag(const PointerAndLength&) override {}
    void CDataSection(const PointerAndLength& text) override { reading_.Text += PairText(text); }
    void CharacterData(const PointerAndLength& text) override { reading_.Text += PairText(text); }
    // The "&" and ";" are put back around the name, so "amp" enters the text as a reference and
    // not as the character it stands for.
    void EntityReference(const PointerAndLength& name) override { reading_.Text += "&" + PairText(name) + ";"; }
    void CharacterReference(const PointerAndLength& body) override { reading_.Text += "&#" + PairText(body) + ";"; }
    void ResolveStartTagNamespace(TqsStartTagDuringParsing&) override {}
    void MessageReported(IqsProcessingMessage*) override {}
    // The extra text arguments are ignored; the tag is collected like any other.
    void StartTagWithText(TqsStartTagDuringParsing& tag, const PointerAndLength&, const PointerAndLength&) override {
        StartTag(tag);
    }
    // The stray character is noted as a problem and not added to Text here.
    void LiteralMarkupChar(bool isLessThan) override {
        reading_.Problems.push_back(isLessThan ? "a \"<\" that starts no markup" : "an \"&\" that starts no reference");
    }
    // Keeps a "<" in a script, as in "a < b", from being taken for the start of a tag.
    bool IsRawTextElement(TqsStartTagDuringParsing& tag) override {
        return SameText(tag.Name, "script") || SameText(tag.Name, "style");
    }

private:
    // Refers to the local of ReadHTMLText, which detaches this handler before returning it.
    THTMLReading& reading_;
};

}  // namespace

std::string THTMLTag::Value(const std::string& name) const {
    // The first match wins when an attribute is repeated. An empty result may also mean an empty
    // value; Has tells the two apart.
    for (const auto& [key, value] : Attributes)
        if (SameText(key, name)) return value;
    return {};
}

bool THTMLTag::Has(const std::string& name) const {
    for (const auto& attribute : Attributes)
        if (SameText(attribute.first, name)) return true;
    return false;
}

THTMLReading ReadHTMLText(const std::string& text, const std::string& sourceName) {
    THTMLReading reading;
    const IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer(new TqsQ4RML_LowLevelProcessor);
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    tokenizer->SetNextProcessingMessages(messages);
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo(sourceName, false, "", true));
    // Hands over the address of the caller's buffer, so the text must stay alive and unchanged
    // while it is processed.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    tokenizer->SetDocumentHandler(IntfPtr<IqsQ4RML_DocumentHandler>(new TTagCollector(reading)));
    try {
        tokenizer->ProcessMemoryDocument(source, static_cast<std::int32_t>(text.size()), nullptr);
    } catch (const EQSParsingError& e) {
        // What was collected before the error stays in the reading, so a broken page still yields
        // its earlier tags.
        reading.Problems.push_back(e.what());
    }
    tokenizer->SetDocumentHandler(nullptr);
    for (int i = 0; i < messages->Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> message = messages->GetMessage(i);
        // Messages of a kind below 2 do not count as problems.
        if (message->GetKind() >= 2) reading.Problems.push_back(message->GetText());
    }
    return reading;
}

// TqsHTMLBuilder names its page files through the same ExpandedValue, so expanded hrefs can be
// compared with those names.
std::string ExpandHTMLReferences(const std::string& text) { return ExpandedValue(text); }

}  // namespace vessaro
