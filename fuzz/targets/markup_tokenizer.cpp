// The markup tokenizer over any bytes: every token it hands out must lie in
// the buffer (the handler copies each one), and the handler hears the end of
// the document however the scan ends.

#include <memory>
#include <string>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/markup/markup_tokenizer.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

namespace {

// Runs the input through the low-level tokenizer with a handler that copies the text slices it is
// given. Copying reads every byte of a slice, so under a memory checker a slice that leaves the
// exactly sized heap buffer shows up at once. A slice whose length is zero or less becomes an
// empty string and its start is not read. The handler also counts document starts and ends, which
// are compared once the scan is over.
std::string Copy(const PointerAndLength& text) {
    return text.length > 0 ? std::string(text.start, static_cast<std::size_t>(text.length)) : std::string();
}

// Touches every byte it is handed; elements named SCRIPT hold raw text.
class TTouchingHandler : public TInterfacedObject, public IqsQ4RML_DocumentHandler {
public:
    void StartDocument() override { ++starts; }
    void EndDocument() override { ++ends; }
    void Comment(const PointerAndLength& text) override { bytes += Copy(text).size(); }
    void ProcessingInstruction(const PointerAndLength& target, const PointerAndLength& data) override {
        bytes += Copy(target).size() + Copy(data).size();
    }
    void StartTag(TqsStartTagDuringParsing& tag) override {
        bytes += tag.Name.size();
        // Attributes do not arrive as slices; their names and quoted values are fetched through
        // the tag, so this loop is what makes them be read.
        for (int i = 0; i < tag.GetAttributeCount(); ++i)
            bytes += tag.GetAttribute(i).GetName().size() + tag.GetAttribute(i).GetQuotedValue().size();
    }
    void EndTag(const PointerAndLength& name) override { bytes += Copy(name).size(); }
    void CDataSection(const PointerAndLength& text) override { bytes += Copy(text).size(); }
    void CharacterData(const PointerAndLength& text) override { bytes += Copy(text).size(); }
    void EntityReference(const PointerAndLength& name) override { bytes += Copy(name).size(); }
    void CharacterReference(const PointerAndLength& body) override { bytes += Copy(body).size(); }
    void ResolveStartTagNamespace(TqsStartTagDuringParsing&) override {}
    void MessageReported(IqsProcessingMessage* message) override { bytes += message->GetText().size(); }
    void StartTagWithText(TqsStartTagDuringParsing& tag, const PointerAndLength& content,
                          const PointerAndLength& endTag) override {
        bytes += tag.Name.size() + Copy(content).size() + Copy(endTag).size();
    }
    void LiteralMarkupChar(bool) override {}
    // Case is ignored, so script and Script count too.
    bool IsRawTextElement(TqsStartTagDuringParsing& tag) override { return AnsiUpperCase(tag.Name) == "SCRIPT"; }

    // Both counters must stand at exactly 1 after the scan: 0 means the call was missed, 2 that it
    // was repeated.
    int starts = 0;
    int ends = 0;
    std::size_t bytes = 0;
};

}  // namespace

int MarkupTokenizer(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    // Exactly the input's bytes, so that a read past the end is seen.
    const auto buffer = std::make_unique<char[]>(size);
    // For an empty input nothing is copied, and the zero-length array still has an address that is
    // not null.
    std::copy(data, data + size, buffer.get());
    IntfPtr<TTouchingHandler> handler(new TTouchingHandler);
    IntfPtr<TqsQ4RML_LowLevelProcessor> tokenizer(new TqsQ4RML_LowLevelProcessor);
    tokenizer->SetDocumentHandler(handler);
    tokenizer->SetErrorHook([](std::int32_t) {});
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    tokenizer->SetNextProcessingMessages(messages);
    IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("fuzz", false, "", true));
    // The address is passed as a plain number, which carries no ownership, so the buffer must
    // outlive both the scan and the position calculation.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(buffer.get()));
    Expect([&] {
        // Malformed input is an expected end of the scan. Catching the parsing error here, inside
        // Expect, lets the position calculation below still run on the messages gathered so far.
        try {
            tokenizer->ProcessMemoryDocument(source, static_cast<std::int32_t>(size), nullptr);
        } catch (const EQSParsingError&) {
        }
        tokenizer->CalculateMessagePositions(messages.get());
    });
    if (handler->starts != 1 || handler->ends != 1) Finding("the handler did not hear one start and one end");
    tokenizer->SetDocumentHandler(nullptr);
    return 0;
}

}  // namespace vessaro::fuzz
