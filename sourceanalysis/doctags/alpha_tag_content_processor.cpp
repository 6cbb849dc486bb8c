#include "sourceanalysis/doctags/alpha_tag_content_processor.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1Vessaro_AlphaTagContentProcessor";

// Positions inside the fragment (addresses in the comment's working copy)
// become offsets in the source file.
class TPrivate_DocumentPositionTranslator : public TInterfacedObject, public IqsDocumentPositionTranslator {
public:
    explicit TPrivate_DocumentPositionTranslator(std::intptr_t offset) : offset_(offset) {}
    std::intptr_t Translate(std::intptr_t position) override {
        std::intptr_t result = 0;
        if (__builtin_add_overflow(position, offset_, &result)) RaiseInternalError("Integer overflow", kUnit);
        return result;
    }

private:
    std::intptr_t offset_;
};

}  // namespace

TQ4R_AlphaTagContentXMLProcessor::TQ4R_AlphaTagContentXMLProcessor()
    : parser_(new TqsQ4RMLParser), descType_(TheUnitDocDTD().Desc) {
    // A comment is the author's text: a "<" or "&" that is no markup stays text.
    parser_->GetSettings()->SetStrayMarkupAsText(true);
}

void TQ4R_AlphaTagContentXMLProcessor::ProcessTagContent(const char* start, std::int32_t length,
                                                         const char* sourcePosition, TJavaDocTag* tag) {
    QS_ASSERT(tag != nullptr, kUnit);
    QS_ASSERT(source_ && source_->GetBufferAddress() != 0, kUnit);
    // The parser reads the working copy; its messages belong to the source.
    const auto base = static_cast<std::intptr_t>(source_->GetBufferAddress());
    std::intptr_t offset = 0;
    if (__builtin_sub_overflow(reinterpret_cast<std::intptr_t>(sourcePosition) - base,
                               reinterpret_cast<std::intptr_t>(start), &offset))
        RaiseInternalError("Integer overflow", kUnit);
    const IntfPtr<IqsDocumentPositionTranslator> translator(new TPrivate_DocumentPositionTranslator(offset));
    const IntfPtr<IqsSourceInfo> fragment(new TqsSourceInfo(source_->GetName(), source_->IsFileBased(),
                                                            source_->GetText(), source_->IsMarkupSource()));
    fragment->SetBufferAddress(reinterpret_cast<std::uintptr_t>(start));
    fragment->SetNumber(source_->GetNumber());
    const int before = messages_ ? messages_->Count() : 0;
    parser_->SetNextProcessingMessages(messages_);

    TSGML_element element(descType_->InternedName);
    const bool ok = parser_->ParseIntoElement(fragment, 0, length, &element, translator);
    if (messages_)
        for (int i = before; i < messages_->Count(); ++i)
            if (messages_->GetMessage(i)->GetSourceInfo() == fragment) messages_->GetMessage(i)->SetSourceInfo(source_);
    tag->Content = ok ? element.GetSubElementXMLText() : "Error in DocComment";
}

}  // namespace vessaro
