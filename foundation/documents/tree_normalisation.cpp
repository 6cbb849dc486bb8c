// Whitespace normalisation of document trees, by the whitespace modes of the
// element types: an edge mode for the start and end of an element's content,
// whether inner whitespace is preserved, and whether the type is a block.
//
// Modes of a text run's ends: 0 a run of whitespace becomes one blank, 1 kept,
// 2 removed, 3 one line break (with the blanks and tabs beside it) removed.

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1SGMLUtilities";

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string CollapseRuns(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsWhitespace(text[i])) {
            result += text[i];
            continue;
        }
        result += ' ';
        while (i + 1 < text.size() && IsWhitespace(text[i + 1])) ++i;
    }
    return result;
}

struct TModes {
    std::uint8_t edge = 0;
    std::uint8_t preserve = 0;
    std::uint8_t isBlock = 0;
};

TModes ModesOf(const TSGML_element& element) {
    const TSGML_DTD_Element* type = element.GetDTDElement();
    if (!type) return {};
    QS_ASSERT(type->PreserveWhitespace <= 1, kUnit);
    return {type->EdgeWhitespaceMode, type->PreserveWhitespace, type->IsBlock};
}

bool IsTextRun(const TSGML_Item& node) { return node.GetKind() == kNodeText || node.GetKind() == kNodeCDataSection; }

// Normalises the run at index; false when it was removed.
bool NormalizeRun(TSGML_element& parent, int index, std::uint8_t leading, std::uint8_t collapse,
                  std::uint8_t trailing) {
    auto* run = static_cast<TSGML_TextOrCDataSectionNode*>(parent.GetSubItem(index));
    if (run->NormalizeWhitespace(leading, collapse, trailing)) return true;
    parent.DeleteSubItem(index);
    return false;
}

}  // namespace

bool TSGML_TextOrCDataSectionNode::NormalizeWhitespace(std::uint8_t leadingMode, std::uint8_t collapse,
                                                       std::uint8_t trailingMode) {
    QS_ASSERT(leadingMode <= 3 && trailingMode <= 3, kUnit);
    if (Text.empty()) return false;
    const std::size_t length = Text.size();

    std::size_t start = 0;
    std::string prefix;
    switch (leadingMode) {
        case 0: {
            while (start < length && IsWhitespace(Text[start])) ++start;
            if (start == length) {
                if (trailingMode == 2) return false;
                Text = " ";
                return true;
            }
            if (start > 0) prefix = " ";
            break;
        }
        case 2:
            while (start < length && IsWhitespace(Text[start])) ++start;
            break;
        case 3: {
            std::size_t i = 0;
            while (i < length && IsBlankOrTab(Text[i])) ++i;
            if (i == length) return true;
            if (Text[i] == '\r')
                start = (i + 1 < length && Text[i + 1] == '\n') ? i + 2 : i + 1;
            else if (Text[i] == '\n')
                start = i + 1;
            break;
        }
        default:
            break;
    }

    std::size_t end = length;
    std::string suffix;
    switch (trailingMode) {
        case 0:
            while (end > start && IsWhitespace(Text[end - 1])) --end;
            if (end < length) suffix = " ";
            break;
        case 2:
            while (end > start && IsWhitespace(Text[end - 1])) --end;
            break;
        case 3: {
            std::size_t j = length;
            while (j > start && IsBlankOrTab(Text[j - 1])) --j;
            if (j > start && Text[j - 1] == '\n')
                end = (j - 1 > start && Text[j - 2] == '\r') ? j - 2 : j - 1;
            else if (j > start && Text[j - 1] == '\r')
                end = j - 1;
            break;
        }
        default:
            break;
    }

    const std::string_view middle = std::string_view(Text).substr(start, end - start);
    std::string result = prefix + (collapse == 0 ? CollapseRuns(middle) : std::string(middle)) + suffix;
    Text = std::move(result);
    return !Text.empty();
}

void TSGML_element::NormalizeWhitespace(std::uint8_t flags) {
    const bool inner = (flags & kNormalizeInnerWhitespace) != 0;
    const bool aroundBlocks = (flags & kNormalizeAroundBlocks) != 0;
    const TModes modes = ModesOf(*this);
    const std::uint8_t innerMode = inner ? modes.preserve : 1;

    if (GetSubItemCount() == 1) {
        TSGML_Item* only = GetSubItem(0);
        if (IsTextRun(*only)) {
            NormalizeRun(*this, 0, modes.edge, innerMode, modes.edge);
        } else if (auto* element = dynamic_cast<TSGML_element*>(only); element && element->HasSubItems()) {
            element->NormalizeWhitespace(flags);
        }
        return;
    }

    // The mode at the side of a text run that touches element X.
    auto neighbourMode = [&](const TSGML_element& x) -> std::uint8_t {
        if (modes.preserve == 1) return 1;
        const TSGML_DTD_Element* type = x.GetDTDElement();
        return type && type->IsBlock == 1 ? 2 : 0;
    };

    // Runs that normalise to nothing are taken out at the end, all at once:
    // one at a time would move the rest of a long content each time.
    const TSGML_element* previous = nullptr;
    int kept = 0;
    bool removed = false;
    for (int i = 0; i < GetSubItemCount(); ++i) {
        TSGML_Item* node = GetSubItem(i);
        if (IsTextRun(*node)) {
            std::uint8_t leading = innerMode;
            if (kept == 0)
                leading = modes.edge;
            else if (aroundBlocks && previous)
                leading = neighbourMode(*previous);
            std::uint8_t trailing = innerMode;
            const bool last = i == GetSubItemCount() - 1;
            const auto* next = last ? nullptr : dynamic_cast<const TSGML_element*>(GetSubItem(i + 1));
            if (last)
                trailing = modes.edge;
            else if (aroundBlocks && next)
                trailing = neighbourMode(*next);
            if (!static_cast<TSGML_TextOrCDataSectionNode*>(node)->NormalizeWhitespace(leading, innerMode, trailing)) {
                subItems_[static_cast<std::size_t>(i)].reset();
                removed = true;
                continue;
            }
        } else if (auto* element = dynamic_cast<TSGML_element*>(node)) {
            if (element->HasSubItems()) element->NormalizeWhitespace(flags);
            previous = element;
        } else {
            previous = nullptr;
        }
        ++kept;
    }
    if (removed) {
        std::erase(subItems_, nullptr);
        // A long list that lost most of its nodes (whitespace between
        // blocks) gives its room back; short ones are not worth moving.
        constexpr std::size_t kLong = 4096;
        if (subItems_.capacity() >= kLong && subItems_.size() < subItems_.capacity() / 2) subItems_.shrink_to_fit();
    }
}

}  // namespace vessaro
