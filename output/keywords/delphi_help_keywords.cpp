/*
 * Gathers the K and B keywords of help topics into two lists and writes them, sorted, as
 * length-prefixed records in fixed-size blocks. AddTopicFile loads a tree, CollectKeywords walks
 * it to the topic elements, and AddTopicKeywords converts, cuts and splits their texts. The lists
 * grow with every file added and are sorted only by WriteKeywordFile, so topic files have to be
 * added before that call to appear in its output. That method goes through the lists twice: once
 * to work out the file size, once to write.
 */
#include "output/keywords/delphi_help_keywords.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/reference_aware_split.h"
#include "output/keywords/file_size_calculator.h"
#include "output/keywords/padded_block_file.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1DelphiHelpKeywords";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the UTF-8 sequence a lead byte starts, 0 for no lead byte.
std::size_t SequenceLength(char c) {
    // Plain char may be signed, so the ranges below are compared as unsigned bytes. C0, C1 and F5
    // upwards start no valid UTF-8 sequence and give 0 like ASCII.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 0;
}

// The text cut to fit a length byte, with a user warning when it was longer.
std::string FittedText(const std::string& text, const char* what) {
    if (text.size() <= TqsDelphiHelpKeywords::kMaximumTextLength) return text;
    const std::string cut = CutToLength(text, TqsDelphiHelpKeywords::kMaximumTextLength);
    // The warning gives the real length of the cut, which can be below 255 when a whole sequence
    // had to go.
    Logger().LogUserWarning(std::string("Keyword file: ") + what + " longer than 255 bytes cut to " +
                            std::to_string(cut.size()) + " bytes: " + cut);
    return cut;
}

// Each piece becomes a record of its own with a copy of the title and id. The length limit applies
// to a single keyword, so the list itself may be longer.
void SplitInto(const std::string& list, std::uint8_t kind, const std::string& title, const std::string& id,
               std::vector<TqsDelphiHelpKeyword>& keywords) {
    // A ";" that ends a reference ("R&amp;D") does not end the keyword.
    for (const std::string& piece : SplitOutsideReferences(list, ';'))
        keywords.push_back({FittedText(piece, "keyword"), kind, title, id});
}

void SortByKeyword(std::vector<TqsDelphiHelpKeyword>& keywords) {
    // Stable, so keywords that differ only in case keep the order in which they were added.
    std::stable_sort(keywords.begin(), keywords.end(), [](const TqsDelphiHelpKeyword& a, const TqsDelphiHelpKeyword& b) {
        return AnsiCompareText(a.Keyword, b.Keyword) < 0;
    });
}

}  // namespace

std::string CutToLength(const std::string& text, std::size_t maximum) {
    if (text.size() <= maximum) return text;
    std::size_t cut = maximum;
    // text[cut] is the first byte dropped, and it exists because the text is longer than maximum.
    // Unless it is a continuation byte, the cut splits no sequence.
    if (IsContinuationByte(text[cut])) {
        // Back to the lead byte of the sequence the cut falls into; only a
        // well-formed sequence counts.
        std::size_t lead = cut;
        while (lead > 0 && cut - lead < 3 && IsContinuationByte(text[lead])) --lead;
        // The walk back stops after three steps, as a sequence has at most four bytes. A stray
        // continuation byte or an ASCII character here gives 0, and the cut stays where it is.
        const std::size_t length = SequenceLength(text[lead]);
        // The sequence must reach past the cut and end within the text, which also keeps the loop
        // below in range. For "ab" E2 82 AC cut to 4, lead is 2 and 2 + 3 = 5, so the cut moves
        // back to 2.
        bool wellFormed = length > 0 && lead + length > cut && lead + length <= text.size();
        for (std::size_t i = lead + 1; wellFormed && i < lead + length; ++i) wellFormed = IsContinuationByte(text[i]);
        if (wellFormed) cut = lead;
    }
    return text.substr(0, cut);
}

std::string TqsDelphiHelpKeyword::Record() const {
    // A larger size would lose its high bits in the casts below, and a reader would then take the
    // wrong number of bytes.
    QS_ASSERT(Keyword.size() <= 255 && TopicTitle.size() <= 255 && TopicID.size() <= 255, kUnit);
    std::string record;
    record.reserve(Keyword.size() + TopicTitle.size() + TopicID.size() + 4);
    record += static_cast<char>(Keyword.size());
    record += Keyword;
    record += static_cast<char>(Kind);
    record += static_cast<char>(TopicTitle.size());
    record += TopicTitle;
    record += static_cast<char>(TopicID.size());
    record += TopicID;
    return record;
}

TqsDelphiHelpKeywords::TqsDelphiHelpKeywords() {
    const TSGML_DTD& schema = TheHelpSourceDTD();
    // The search would pass through a MethodTopic without taking its keywords, so a schema that
    // has one stops here.
    QS_ASSERT(!schema.FindElementType("MethodTopic"), kUnit);
    for (const char* name : {"Topic", "ClassTopic", "PropertyTopic", "EventTopic"}) {
        const TSGML_DTD_Element* type = schema.FindElementType(name);
        QS_ASSERT(type, kUnit);
        topicTypes_.push_back(type);
    }
}

TqsDelphiHelpKeywords::~TqsDelphiHelpKeywords() = default;

void TqsDelphiHelpKeywords::AddTopicFile(const std::string& fileName) {
    std::unique_ptr<TSGML_element> root = LoadRootElementFromFile(fileName, &TheHelpSourceDTD());
    if (!root) AbortSilently();
    CollectKeywords(root.get());
}

// Compares type pointers and not names, so it recognises only elements built on the same schema
// object the constructor asked. An element without a type is no topic.
bool TqsDelphiHelpKeywords::IsTopicElement(const TSGML_element& element) const {
    const TSGML_DTD_Element* type = element.GetDTDElement();
    return type && std::find(topicTypes_.begin(), topicTypes_.end(), type) != topicTypes_.end();
}

void TqsDelphiHelpKeywords::CollectKeywords(TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    // Depth first in document order, without recursion.
    std::vector<TSGML_element*> pending{element};
    while (!pending.empty()) {
        TSGML_element* current = pending.back();
        pending.pop_back();
        if (IsTopicElement(*current)) {
            AddTopicKeywords(current->GetAttributeValue("Title"), current->GetAttributeValue("ID"),
                             current->GetAttributeValue("K"), current->GetAttributeValue("B"));
            continue;
        }
        // Children are pushed last to first, so the first one is popped next and document order
        // holds.
        for (int i = current->GetSubItemCount() - 1; i >= 0; --i) {
            TSGML_Item* node = current->GetSubItem(i);
            if (node->GetKind() == kNodeElement) pending.push_back(static_cast<TSGML_element*>(node));
        }
    }
}

void TqsDelphiHelpKeywords::AddTopicKeywords(const std::string& title, const std::string& id, const std::string& k,
                                             const std::string& b) {
    // A topic without keywords stops here, so its title and id cause no warning either.
    if (IsEmptyTrimmed(k) && IsEmptyTrimmed(b)) return;
    // The file is read as Windows-1252: UTF-8 text is converted first.
    const std::string fittedTitle = FittedText(UTF8ToAnsi(title), "topic title");
    // Title and id are fitted once per topic, before the split, so a long one warns once and not
    // for each keyword.
    const std::string fittedId = FittedText(UTF8ToAnsi(id), "topic id");
    SplitInto(UTF8ToAnsi(k), TqsDelphiHelpKeyword::kKKeyword, fittedTitle, fittedId, kKeywords_);
    SplitInto(UTF8ToAnsi(b), TqsDelphiHelpKeyword::kBKeyword, fittedTitle, fittedId, bKeywords_);
}

void TqsDelphiHelpKeywords::WriteKeywordFile(const std::string& fileName) {
    SortByKeyword(bKeywords_);
    SortByKeyword(kKeywords_);
    TL1FileSizeCalculator calculator;
    calculator.BeginCalculation(kBlockSize);
    // Both passes must take the records in the same order, because the padding, and with it the
    // total size, depends on it. A record has at most 3 * 255 + 4 = 769 bytes and so fits into a
    // block.
    for (const auto* list : {&bKeywords_, &kKeywords_})
        for (const TqsDelphiHelpKeyword& keyword : *list)
            calculator.AddRecord(static_cast<std::int32_t>(keyword.Record().size()));
    TL1FileGenerator_PaddedBlocks file(fileName, kBlockSize, calculator.TotalSize());
    for (const auto* list : {&bKeywords_, &kKeywords_})
        for (const TqsDelphiHelpKeyword& keyword : *list) file.WriteRecord(keyword.Record());
    file.Close();
}

}  // namespace vessaro
