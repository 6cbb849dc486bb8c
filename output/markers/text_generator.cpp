// Expanding marker texts into lines of output.

#include "output/markers/text_generator.h"

#include <algorithm>
#include <functional>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/trace.h"

namespace vessaro {

namespace {

// Builds output by copying template text and replacing the markers in it. Expand appends plain
// text to the current line and passes each marker on to a lookup, to a query on CurrentSGMLElement
// or to a registered handler; lookup values and query results run through Expand again, so markers
// inside them are replaced too. SetCurrentLine and ResultLines move finished text to the result
// lines, from which SaveResultToFile writes. Problems go through ShowProblem, and a name that is
// not known also leaves a visible mark in the output.
constexpr const char* kCRLF = "\r\n";

// An empty marker is never found.
std::string::size_type FindMarker(std::string_view text, const std::string& marker, std::string::size_type from) {
    return marker.empty() ? std::string::npos : text.find(marker, from);
}

}  // namespace

TL1TextGenerator::TL1TextGenerator(TObject*) {}

// Rebuilds the stored indentation for the present level. The current line is not touched;
// SetCurrentLine uses the new indentation when it next starts a line.
void TL1TextGenerator::SetIndentAtom(std::string atom) {
    indentAtom_ = std::move(atom);
    indentText_.clear();
    for (int i = 0; i < indentLevel_; ++i) indentText_ += indentAtom_;
}

void TL1TextGenerator::SetIndentLevel(int level) {
    if (level < 0) {
        ReportNegativeTabLevel(level);
        level = 0;
    }
    indentLevel_ = level;
    SetIndentAtom(indentAtom_);
}

void TL1TextGenerator::SetCurrentLine(std::string_view value) {
    const std::string text(value);  // the value may be a view of the current line
    // Text up to the last line feed is finished and moves to the result as one entry; what follows
    // it is the line being replaced. With "ab\r\ncd" held, "ab" is added and "cd" gives way to the
    // new value. Without a line feed the whole current line is replaced.
    const std::string::size_type lineFeed = currentLine_.rfind('\n');
    if (lineFeed != std::string::npos) {
        std::string::size_type end = lineFeed;
        if (end > 0 && currentLine_[end - 1] == '\r') --end;
        resultLines_.Add(currentLine_.substr(0, end));
    }
    currentLine_ = indentText_;
    Expand(text);
}

// Blanks and control bytes do not count, so a line holding nothing but indentation by blanks or
// tabs is empty.
bool TL1TextGenerator::CurrentLineIsEmpty() const {
    return std::all_of(currentLine_.begin(), currentLine_.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Not a mere getter: the current line is moved into the result and cleared, so text appended
// afterwards starts a new entry. ResultText shows the same text without closing the line.
const TStringList& TL1TextGenerator::ResultLines() {
    if (!currentLine_.empty()) {
        resultLines_.Add(currentLine_);
        currentLine_.clear();
    }
    return resultLines_;
}

std::string TL1TextGenerator::ResultText() const {
    std::string text = resultLines_.Text();
    if (!currentLine_.empty()) {
        if (!text.empty()) text += kCRLF;
        text += currentLine_;
    }
    return text;
}

bool TL1TextGenerator::SetLookup(std::string_view name, std::string_view value) {
    return lookups_.SetValue(name, value);
}

// The sort is stable and ProcessFillIn takes the first match, so when a name is registered twice
// the earlier handler stays in force.
void TL1TextGenerator::RegisterFillIn(const std::string& name, TFillInHandler handler) {
    fillIns_.emplace_back(name, std::move(handler));
    std::stable_sort(fillIns_.begin(), fillIns_.end(),
                     [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
}

void TL1TextGenerator::Expand(std::string_view text) {
    // Appending may move the current line, so a view of it is copied first.
    const std::less<const char*> before;
    if (!text.empty() && !before(text.data(), currentLine_.data()) &&
        before(text.data(), currentLine_.data() + currentLine_.size())) {
        const std::string copy(text);
        Expand(copy);
        return;
    }
    std::string::size_type p = 0;
    while (p < text.size()) {
        // The nearest start marker wins; at one position a lookup before an
        // element query before a fill-in.
        Marker marker = Marker::None;
        // npos is the largest value, so the first marker found beats it and one not found never
        // does. The strict "<" below lets the kind considered first win a tie.
        std::string::size_type at = std::string::npos;
        const std::string* start = nullptr;
        const std::string* end = nullptr;
        auto consider = [&](Marker kind, bool enabled, const std::string& startMarker, const std::string& endMarker) {
            if (!enabled) return;
            const std::string::size_type found = FindMarker(text, startMarker, p);
            if (found < at) {
                at = found;
                marker = kind;
                start = &startMarker;
                end = &endMarker;
            }
        };
        consider(Marker::Lookup, true, Lookup_Startmarker, Lookup_EndMarker);
        consider(Marker::SGMLEval, EnableSGMLEvals, SGMLEval_StartMarker, SGMLEval_EndMarker);
        consider(Marker::FillIn, EnableFillIns, FillIn_StartMarker, FillIn_EndMarker);
        if (marker == Marker::None) {
            currentLine_ += text.substr(p);
            return;
        }
        currentLine_ += text.substr(p, at - p);
        const std::string::size_type nameStart = at + start->size();
        // With an empty end marker the start marker is complete by itself and the name is empty.
        const std::string::size_type nameEnd = end->empty() ? nameStart : text.find(*end, nameStart);
        const bool closed = nameEnd != std::string::npos;
        // Without an end marker the name takes all the remaining text.
        const std::string name(text.substr(nameStart, closed ? nameEnd - nameStart : std::string::npos));
        // The marker as it stood in the text, so that ExpandNested can put it back unexpanded.
        const std::string written = *start + name + (closed ? *end : std::string());
        // With "[[" and "]]" as markers, "a[[x]]b" gives at 1, a name from 3 to 4 and p = 3 + 1 +
        // 2 = 6, the "b". For an unclosed marker p reaches or passes the end of the text, and the
        // loop stops.
        p = nameStart + name.size() + end->size();
        switch (marker) {
            case Marker::Lookup:
                ExpandLookup(name, written);
                break;
            case Marker::SGMLEval:
                ExpandSGMLEval(name, written);
                break;
            default:
                ProcessFillIn(name);
                break;
        }
    }
}

void TL1TextGenerator::ExpandNested(const std::string& value, const std::string& name,
                                    const std::string& writtenMarker) {
    // A lookup whose value names itself would otherwise recurse until the stack is used up. At the
    // limit the marker is written out as it stood and expansion goes on behind it.
    if (nesting_ >= kMaxNestedExpansions) {
        ShowProblem(ClassName() + " stumbled upon a template/lookup nested too deeply: " + name);
        currentLine_ += writtenMarker;
        return;
    }
    ++nesting_;
    // The destructor lowers the count on each way out, also when a handler or query throws, so the
    // generator can be used again with the right depth.
    struct Leave {
        int& nesting;
        ~Leave() { --nesting; }
    } leave{nesting_};
    Expand(value);
}

void TL1TextGenerator::ExpandLookup(const std::string& name, const std::string& writtenMarker) {
    if (lookups_.Lookup(name)) {
        // Copied because a lookup inside the value overwrites FoundValue while this one is still
        // being expanded.
        const std::string value = lookups_.FoundValue();
        ExpandNested(value, name, writtenMarker);
        return;
    }
    ShowProblem(ClassName() + " stumbled upon an unregistered template/lookup named: " + name);
    currentLine_ += "!!!!!!!Undefined template/lookup: " + name + "!!!!";
}

void TL1TextGenerator::ExpandSGMLEval(const std::string& expression, const std::string& writtenMarker) {
    if (!CurrentSGMLElement) {
        ReportNoCurrentSGMLElement(expression);
        return;
    }
    std::string value;
    try {
        // An EAbort goes on to the caller instead of becoming a mark in the output. Handlers are
        // tried in order, so its catch has to stand before the one for Exception.
        value = CurrentSGMLElement->QueryText(expression);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        ReportEvalFailure(expression);
        return;
    }
    ExpandNested(value, expression, writtenMarker);
}

void TL1TextGenerator::ExpandFile(const std::string& fileName) {
    std::string text = LoadStringFromFile(fileName);
    // Drops one closing line break, so a file that ends in one does not add an empty line where it
    // is inserted.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, kCRLF) == 0) text.resize(text.size() - 2);
    if (FileLineBreak != kCRLF) {
        std::string joined;
        // Only the pair CR LF is replaced; a lone line feed stays. With "\n" as FileLineBreak,
        // "a\r\nb" becomes "a\nb".
        for (std::string::size_type at = 0;;) {
            const std::string::size_type end = text.find(kCRLF, at);
            joined.append(text, at, end == std::string::npos ? std::string::npos : end - at);
            if (end == std::string::npos) break;
            joined += FileLineBreak;
            at = end + 2;
        }
        text = std::move(joined);
    }
    Expand(text);
}

void TL1TextGenerator::GenerateToFile(const std::string& templateFile, const std::string& outputFile) {
    Reset();
    ExpandFile(templateFile);
    SaveResultToFile(outputFile);
}

void TL1TextGenerator::SaveResultToFile(const std::string& fileName) {
    CreateDirectoryForFile(fileName, false, "Necessary to save the file: " + fileName);
    // Build output made again whenever asked: an existing file is replaced
    // atomically, none is flushed to the disk file by file.
    const TStringList& lines = ResultLines();
    if (FileLineBreak == kCRLF) {
        WriteGeneratedFile(fileName, lines.Text());
        return;
    }
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) text += lines[i] + FileLineBreak;
    WriteGeneratedFile(fileName, text);
}

// Doubles the capacity but holds it to "most", unless more is needed. From a capacity of 100,
// needing 120 gives 200 with a limit of 1000 and 150 with a limit of 150; needing 180 with that
// limit gives 180.
std::size_t TL1TextGenerator::GrownHolding(std::size_t needed, std::size_t most) const {
    const std::size_t doubled = 2 * currentLine_.capacity();
    return std::max(needed, doubled <= most ? doubled : most);
}

// The text must not be a view of the current line: when that grows, its old memory is freed before
// the text is appended.
void TL1TextGenerator::AppendGrowing(std::string_view text, std::size_t most) {
    const std::size_t held = HeldAfterAppending(text.size(), most);
    if (held > currentLine_.capacity()) {
        // A string grows to at least twice its capacity whatever it is asked
        // for; a new one takes exactly what is asked.
        std::string grown;
        grown.reserve(held);
        grown += currentLine_;
        currentLine_.swap(grown);
    }
    currentLine_ += text;
}

// Lookups and the indent atom stay for the next text; fill-ins go only when UnregisterOnReset is
// set.
void TL1TextGenerator::Reset() {
    resultLines_.Clear();
    // Its memory goes too: a generator kept for the next text holds none.
    std::string().swap(currentLine_);
    indentLevel_ = 0;
    indentText_.clear();
    if (UnregisterOnReset) fillIns_.clear();
}

void TL1TextGenerator::ProcessFillIn(const std::string& name) {
    const auto it = std::find_if(fillIns_.begin(), fillIns_.end(),
                                 [&name](const auto& entry) { return AnsiCompareText(entry.first, name) == 0; });
    if (it == fillIns_.end()) {
        ReportUnregisteredFillIn(name);
        return;
    }
    // A copy, because the handler may register fill-ins or call Reset, either of which could move
    // or destroy the entry while it runs. The handler writes its output through the generator it
    // is given.
    const TFillInHandler handler = it->second;
    handler(*this, name);
}

void TL1TextGenerator::ReportUnregisteredFillIn(const std::string& name) {
    ShowProblem(ClassName() + " stumbled upon an unregistered fillIn named: " + name);
    currentLine_ += "!!!!!!!Unregistered FillIn: " + name + "!!!!";
}

void TL1TextGenerator::ReportUndefinedLookup(const std::string& name) {
    ShowProblem(ClassName() + " stumbled upon an unregistered lookup named: " + name);
    currentLine_ += "!!!!!!!Undefined Lookup: " + name + "!!!!";
}

void TL1TextGenerator::ReportEvalFailure(const std::string& expression) {
    ShowProblem(ClassName() + " stumbled upon an EvalFailure with expression: " + expression);
    currentLine_ += "!!!!!!!EvalFailure: " + expression + "!!!!";
}

void TL1TextGenerator::ReportNoCurrentSGMLElement(const std::string& expression) {
    ShowProblem(ClassName() + " should evalute SGML-expression: " + expression + " when CurrentSGMLElement=Nil!");
    currentLine_ += "!!!!!!!CurrentSGMLElement=Nil on SGMLEval: " + expression + "!!!!";
}

// Unlike the other reports this one writes nothing into the output; SetIndentLevel carries on with
// level 0.
void TL1TextGenerator::ReportNegativeTabLevel(int level) {
    ShowProblem(ClassName() + " stumbled upon a negative tabLevel: " + std::to_string(level));
}

void TL1TextGenerator::ShowProblem(const std::string& text) {
    if (ShowErrorsToUser)
        UIHost().MessageBox(DialogKind::Warning, text, DialogButtons::Ok);
    else
        TracepaneClient().WriteLine(text);
}

}  // namespace vessaro
