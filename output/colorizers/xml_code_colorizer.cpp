// The markup tokenizer run of the XML colorizers.

#include "output/colorizers/xml_code_colorizer.h"

#include <cstdint>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/markup/markup_tokenizer.h"
#include "foundation/messages/processing_messages.h"
#include "foundation/files/writer.h"

namespace vessaro {

namespace {

// Runs each code sample twice through one markup tokenizer: first with a handler that ignores the
// tokens, to learn whether the sample holds an error, then with the colorizer itself as handler,
// so that the pieces reach the bound writer between prefix and suffix. A sample with an error goes
// out as one piece of character data instead. Bind has to come before Colorize, which does nothing
// without a writer; Unbind drops the writer but keeps the tokenizer for later samples.
constexpr const char* kUnit = "QS_XMLCodeColorizer";

// Hears the tokens of the pass that only looks for problems.
class TIgnoringHandler : public TInterfacedObject, public IqsQ4RML_DocumentHandler {
public:
    void StartDocument() override {}
    void EndDocument() override {}
    void Comment(const PointerAndLength&) override {}
    void ProcessingInstruction(const PointerAndLength&, const PointerAndLength&) override {}
    void StartTag(TqsStartTagDuringParsing&) override {}
    void EndTag(const PointerAndLength&) override {}
    void CDataSection(const PointerAndLength&) override {}
    void CharacterData(const PointerAndLength&) override {}
    void EntityReference(const PointerAndLength&) override {}
    void CharacterReference(const PointerAndLength&) override {}
    void ResolveStartTagNamespace(TqsStartTagDuringParsing&) override {}
    void MessageReported(IqsProcessingMessage*) override {}
    void StartTagWithText(TqsStartTagDuringParsing&, const PointerAndLength&, const PointerAndLength&) override {}
    void LiteralMarkupChar(bool) override {}
    // The same answer as TqsXMLCodeColorizer gives, so that both runs split a sample alike.
    bool IsRawTextElement(TqsStartTagDuringParsing&) override { return false; }
};

}  // namespace

TqsXMLCodeColorizer::TqsXMLCodeColorizer() = default;

TqsXMLCodeColorizer::~TqsXMLCodeColorizer() = default;

void TqsXMLCodeColorizer::Bind(IntfPtr<IqsWriter> writer, TqsHelp_FontTable* /*fontTable*/,
                               TqsHelp_ColorTable* /*colorTable*/) {
    writer_ = std::move(writer);
}

void TqsXMLCodeColorizer::Unbind() { writer_.reset(); }

IqsWriter& TqsXMLCodeColorizer::Writer() {
    QS_ASSERT(writer_, kUnit);
    return *writer_;
}

void TqsXMLCodeColorizer::SetPrefixes(std::string block, std::string inlineForm) {
    blockPrefix_ = std::move(block);
    inlinePrefix_ = std::move(inlineForm);
}

void TqsXMLCodeColorizer::SetSuffixes(std::string block, std::string inlineForm) {
    blockSuffix_ = std::move(block);
    inlineSuffix_ = std::move(inlineForm);
}

// Reads the form that Colorize stored in block_, as WriteSuffix does, so the two belong to the
// same form.
void TqsXMLCodeColorizer::WritePrefix() { Writer().WriteString(block_ ? blockPrefix_ : inlinePrefix_); }

void TqsXMLCodeColorizer::WriteSuffix() { Writer().WriteString(block_ ? blockSuffix_ : inlineSuffix_); }

void TqsXMLCodeColorizer::StartTagWithText(TqsStartTagDuringParsing& tag, const PointerAndLength& content,
                                           const PointerAndLength& endTag) {
    StartTag(tag);
    CharacterData(content);
    EndTag(endTag);
}

void TqsXMLCodeColorizer::Colorize(const std::string& text, bool block) {
    // An empty sample writes nothing at all, not even the prefix and suffix.
    if (text.empty() || !writer_) return;
    if (!tokenizer_) tokenizer_ = IntfPtr<TqsQ4RML_LowLevelProcessor>(new TqsQ4RML_LowLevelProcessor);
    block_ = block;
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("CodeBlock-Internal", false, "", true));
    // Only the address of the text's own bytes is handed over, so the text must stay unchanged
    // until both runs are done.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    // The check comes before the first write: pieces already sent to the writer could not be taken
    // back.
    const std::string problem = ProblemOf(source, static_cast<std::int32_t>(text.size()));
    WritePrefix();
    BeginText();
    if (!problem.empty()) {
        // What the tokenizer cannot read would be lost from the sample: it is
        // shown whole, without colours.
        Logger().LogUserWarning("An XML code sample is shown without colours: " + problem);
        CharacterData(PointerAndLength{text.data(), static_cast<std::int32_t>(text.size())});
        WriteSuffix();
        return;
    }
    // The tokenizer holds its handler only for the run, so that the two do
    // not keep each other alive.
    tokenizer_->SetDocumentHandler(IntfPtr<IqsQ4RML_DocumentHandler>(this));
    // The destructor clears the handler even when ProcessBuffer throws; the tokenizer is a member
    // and would otherwise go on holding the colorizer that owns it.
    struct HandlerRelease {
        TqsQ4RML_LowLevelProcessor* tokenizer;
        ~HandlerRelease() { tokenizer->SetDocumentHandler(nullptr); }
    } release{tokenizer_.get()};
    tokenizer_->ProcessBuffer(source, 0, static_cast<std::int32_t>(text.size()), nullptr);
    WriteSuffix();
}

std::string TqsXMLCodeColorizer::ProblemOf(const IntfPtr<IqsSourceInfo>& source, std::int32_t length) {
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    // A new list for each sample, so that FirstError cannot return an error of an earlier one.
    tokenizer_->SetNextProcessingMessages(messages);
    tokenizer_->SetDocumentHandler(IntfPtr<IqsQ4RML_DocumentHandler>(new TIgnoringHandler));
    std::string problem;
    // Errors arrive in two ways, thrown or only recorded in the messages. The thrown text wins;
    // the list is asked when nothing was thrown.
    try {
        tokenizer_->ProcessBuffer(source, 0, length, nullptr);
    } catch (const EQSParsingError& e) {
        problem = e.what();
    }
    tokenizer_->SetDocumentHandler(nullptr);
    if (problem.empty())
        if (const IntfPtr<IqsProcessingMessage> error = messages->FirstError()) problem = error->GetText();
    return problem;
}

}  // namespace vessaro
