// The open elements of generated help-source text, and a doc comment's text
// fitted into them.

#include "output/helpsource/open_elements.h"

#include <cctype>

#include "foundation/base/ansi_text.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {

// Tracks which elements are open at the end of generated text, and rewrites a comment's markup so
// that it fits inside them. Both halves share the scanning helpers, which classify a '<' and find
// where its tag ends. Follow reads a growing text in steps, keeping its position, line count and
// unfinished markup between calls, and passes tags to StartTag and EndTag, which maintain the
// stack. FitIntoOpenElements takes a list of open elements and, for a block the inner ones cannot
// hold, ends those before it and starts them again afterwards.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
}

// The index of the '>' ending the tag whose name starts at i (outside quoted
// attribute values); npos when the text ends first.
std::size_t TagEnd(std::string_view text, std::size_t i) {
    // Zero outside quotes, otherwise the quote character that opened the value, so in title="a>b"
    // the inner '>' is passed over and an apostrophe inside double quotes ends nothing.
    char quote = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

std::size_t NameEnd(std::string_view text, std::size_t i) {
    while (i < text.size() && IsNameChar(text[i])) ++i;
    return i;
}

// Where "</NAME" (upper case) starts at or after i, in any letter case.
std::size_t FindEndTagOf(std::string_view text, const std::string& upperEnd, std::size_t i) {
    for (std::size_t at = text.find("</", i); at != std::string_view::npos; at = text.find("</", at + 2)) {
        if (text.size() - at < upperEnd.size()) return std::string_view::npos;
        // The character after the name must not continue it: "</PRE" matches "</pre>" but not
        // "</prefix>". The end of the text counts as a match too, and TagEnd then reports the tag
        // as unfinished.
        if (AnsiUpperCase(std::string(text.substr(at, upperEnd.size()))) == upperEnd &&
            (at + upperEnd.size() == text.size() || !IsNameChar(text[at + upperEnd.size()])))
            return at;
    }
    return std::string_view::npos;
}

// What a '<' at i starts.
enum class Markup { Text, Comment, CData, Declaration, EndTag, StartTag, CutShort };

Markup MarkupAt(std::string_view text, std::size_t i) {
    const std::string_view rest = text.substr(i);
    if (rest.size() < 2) return Markup::CutShort;
    if (rest.starts_with("<!--")) return Markup::Comment;
    if (rest.starts_with("<![CDATA[")) return Markup::CData;
    if (rest[1] == '!' || rest[1] == '?') return rest.size() < 4 ? Markup::CutShort : Markup::Declaration;
    if (rest[1] == '/') {
        if (rest.size() < 3) return Markup::CutShort;
        return IsNameStart(rest[2]) ? Markup::EndTag : Markup::Text;
    }
    return IsNameStart(rest[1]) ? Markup::StartTag : Markup::Text;
}

// The index after a comment, CDATA section or declaration at i; npos when
// the text ends first.
std::size_t AfterSpecial(std::string_view text, std::size_t i, Markup kind) {
    const std::string_view end = kind == Markup::Comment ? "-->" : kind == Markup::CData ? "]]>" : ">";
    const std::size_t at = text.find(end, i + 2);
    return at == std::string_view::npos ? at : at + end.size();
}

const TSGML_DTD_Element* TypeOf(const TSGML_DTD& schema, std::string_view name) {
    return schema.FindElementTypeByUpperName(AnsiUpperCase(std::string(name)));
}

// Whether a doc comment's text may end an element the template opened
// around it (and start it again after its block): not a topic, nor a list
// or table, whose parts the text would split.
bool MayEnd(const TSGML_DTD_Element& type) {
    return !type.IsTOCElement && type.ContentKind != kContentElementChoice;
}

}  // namespace

void OpenElementTracker::Reset() {
    open_.clear();
    read_ = 0;
    pendingFrom_ = kNone;
    rawUntil_.clear();
    line_ = 1;
    afterCR_ = false;
}

// Takes the whole text so far, not just the new part. A text shorter than before is read as a new
// one and starts over; any other is taken to continue the old one, so what was already read must
// not change.
void OpenElementTracker::Follow(std::string_view text) {
    if (text.size() < read_) Reset();
    const std::size_t n = text.size();
    // Lines end as the parser ends them: CR LF, a lone CR, a lone LF.
    for (std::size_t j = read_; j < n; ++j) {
        // afterCR_ outlives the call, so a CR at the end of one text and the LF that starts the
        // next addition count as one line end.
        if (text[j] == '\n' && !afterCR_) ++line_;
        if (text[j] == '\r') ++line_;
        afterCR_ = text[j] == '\r';
    }
    // Unfinished markup is scanned again from its start now that more text may be there, while the
    // line count above covers only the new characters.
    std::size_t i = pendingFrom_ != kNone ? pendingFrom_ : read_;
    read_ = n;
    pendingFrom_ = kNone;
    while (i < n) {
        if (!rawUntil_.empty()) {
            const std::size_t at = FindEndTagOf(text, rawUntil_, i);
            if (at == std::string_view::npos) {
                // The end tag may come with the next text, its start already here.
                pendingFrom_ = n > i + rawUntil_.size() ? n - rawUntil_.size() : i;
                return;
            }
            const std::size_t end = TagEnd(text, at + 2);
            if (end == std::string_view::npos) {
                pendingFrom_ = at;
                return;
            }
            const std::string name = rawUntil_.substr(2);
            rawUntil_.clear();
            EndTag(name);
            i = end + 1;
            continue;
        }
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) return;
        const Markup kind = MarkupAt(text, lt);
        std::size_t after = lt + 1;
        switch (kind) {
            case Markup::Text:
                break;
            case Markup::CutShort:
                pendingFrom_ = lt;
                return;
            case Markup::Comment:
            case Markup::CData:
            case Markup::Declaration:
                after = AfterSpecial(text, lt, kind);
                if (after == std::string_view::npos) {
                    pendingFrom_ = lt;
                    return;
                }
                break;
            case Markup::EndTag:
            case Markup::StartTag: {
                const std::size_t nameAt = lt + (kind == Markup::EndTag ? 2 : 1);
                const std::size_t nameEnd = NameEnd(text, nameAt);
                const std::size_t end = TagEnd(text, nameEnd);
                if (end == std::string_view::npos) {
                    pendingFrom_ = lt;
                    return;
                }
                const std::string_view name = text.substr(nameAt, nameEnd - nameAt);
                if (kind == Markup::EndTag)
                    EndTag(name);
                else
                    StartTag(name, text.substr(lt, end + 1 - lt), text[end - 1] == '/');
                after = end + 1;
                break;
            }
        }
        i = after;
    }
}

void OpenElementTracker::StartTag(std::string_view name, std::string_view tag, bool empty) {
    const TSGML_DTD_Element* type = TypeOf(schema_, name);
    if (type) {
        // As the parser does: the elements that cannot hold it and need no
        // end tag end here.
        while (!open_.empty()) {
            // Ends the innermost elements one by one until one accepts the new type, is unknown to
            // the schema or blocks an implicit end. Under a schema where P cannot hold P, a second
            // P thus ends the first.
            const TSGML_DTD_Element* innermost = TypeOf(schema_, open_.back().name);
            if (!innermost || innermost->AcceptsType(type) || innermost->BlocksImplicitEnd) break;
            open_.pop_back();
        }
        if (type->ContentKind == kContentEmpty) empty = true;
    }
    // Checked after the loop above, so an empty element still ends those that cannot hold it,
    // though it is not put on the stack itself.
    if (empty) return;
    // The complete tag is kept with its attributes, because FitIntoOpenElements writes it again
    // when it reopens the element.
    open_.push_back({std::string(name), std::string(tag)});
    if (type && type->ContentKind == kContentCData) rawUntil_ = "</" + AnsiUpperCase(std::string(name));
}

void OpenElementTracker::EndTag(std::string_view name) {
    const std::string upper = AnsiUpperCase(std::string(name));
    // Searches outwards: with A, B and C open, an end tag for B drops B and C and leaves A. An end
    // tag without a match changes nothing.
    for (std::size_t i = open_.size(); i-- > 0;) {
        if (AnsiUpperCase(open_[i].name) == upper) {
            open_.resize(i);
            return;
        }
        const TSGML_DTD_Element* type = TypeOf(schema_, open_[i].name);
        // Tested after the name, so such an element can be ended by its own tag but shields the
        // ones around it from end tags inside it.
        if (type && type->BlocksImplicitEnd) return;
    }
}

std::string FitIntoOpenElements(const std::string& text, const std::vector<OpenElement>& open,
                                 const TSGML_DTD& schema) {
    if (open.empty() || text.find('<') == std::string::npos) return text;
    std::vector<const TSGML_DTD_Element*> types;
    for (const OpenElement& element : open) types.push_back(TypeOf(schema, element.name));
    const std::string_view all(text);
    std::string out;
    std::size_t copied = 0;
    std::size_t closed = 0;  // how many of the innermost open elements the text has ended
    int depth = 0;           // of the text's own elements
    std::string rawUntil;
    auto copyTo = [&](std::size_t at) {
        out.append(all.substr(copied, at - copied));
        copied = at;
    };
    auto reopen = [&](std::size_t at) {
        copyTo(at);
        for (std::size_t j = open.size() - closed; j < open.size(); ++j) out += open[j].startTag;
        closed = 0;
    };
    std::size_t i = 0;
    while (i < all.size()) {
        if (!rawUntil.empty()) {
            const std::size_t at = FindEndTagOf(all, rawUntil, i);
            const std::size_t end = at == std::string_view::npos ? at : TagEnd(all, at + 2);
            if (end == std::string_view::npos) break;
            rawUntil.clear();
            i = end + 1;
            if (--depth == 0 && closed > 0) reopen(i);
            continue;
        }
        const std::size_t lt = all.find('<', i);
        if (lt == std::string_view::npos) break;
        const Markup kind = MarkupAt(all, lt);
        // The text is complete, so a cut-off '<' is passed over as text here, whereas Follow waits
        // for more.
        if (kind == Markup::Text || kind == Markup::CutShort) {
            i = lt + 1;
            continue;
        }
        if (kind != Markup::StartTag && kind != Markup::EndTag) {
            i = AfterSpecial(all, lt, kind);
            if (i == std::string_view::npos) break;
            continue;
        }
        const std::size_t nameAt = lt + (kind == Markup::EndTag ? 2 : 1);
        const std::size_t nameEnd = NameEnd(all, nameAt);
        const std::size_t end = TagEnd(all, nameEnd);
        if (end == std::string_view::npos) break;
        i = end + 1;
        if (kind == Markup::EndTag) {
            // With depth 0 the end tag belongs to none of the text's own elements and is copied as
            // it stands.
            if (depth > 0 && --depth == 0 && closed > 0) reopen(i);
            continue;
        }
        const TSGML_DTD_Element* type = TypeOf(schema, all.substr(nameAt, nameEnd - nameAt));
        if (depth == 0 && closed == 0 && type) {
            // The innermost open element that can hold it, passing only
            // those the text may end.
            std::size_t holder = open.size();
            for (std::size_t j = open.size(); j-- > 0;) {
                if (!types[j] || types[j]->AcceptsType(type)) {
                    holder = j;
                    break;
                }
                if (!MayEnd(*types[j])) break;
            }
            // False both when the innermost element can hold the block and when no holder was
            // found. With DIV, P and B open, P and B endable, and a block only DIV accepts, holder
            // is 0: the end tags of B and P are written and closed becomes 2, so P and B start
            // again after the block.
            if (holder < open.size() - 1) {
                copyTo(lt);
                for (std::size_t j = open.size(); j-- > holder + 1;) out += "</" + open[j].name + ">";
                closed = open.size() - 1 - holder;
            }
        }
        const bool empty = all[end - 1] == '/' || (type && type->ContentKind == kContentEmpty);
        if (empty) {
            if (depth == 0 && closed > 0) reopen(i);
            continue;
        }
        ++depth;
        if (type && type->ContentKind == kContentCData)
            rawUntil = "</" + AnsiUpperCase(std::string(all.substr(nameAt, nameEnd - nameAt)));
    }
    copyTo(all.size());
    // Reached with closed above 0 when the text does not finish its own element; the ended ones
    // are still started again, as what follows counts on them.
    if (closed > 0) reopen(all.size());
    return out;
}

}  // namespace vessaro
