// The memo of the bodies each unit topic file showed.

#include "output/tasks/unit_bodies_shown.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

// Turns the bodies that unit files showed into one line of text per unit, and reads that text back
// as a map. During a build Written fills one slot per file; Save then merges the filled slots with
// the previous memo's entries for the files left alone, and replaces the memo. Reading is all or
// nothing: one malformed line makes the whole memo count as absent. Save must come after the last
// Written, since it reads the slots without a lock.
constexpr std::string_view kBodiesFormatLine = "VessaroUnitBodiesShown 1";
constexpr const char* kMemoName = "UnitBodiesShown.txt";

bool HoldsLineBreakOrTab(std::string_view text) { return text.find_first_of("\t\r\n") != std::string_view::npos; }

std::optional<ShownBody> ParseShownBody(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
    ShownBody body;
    const auto [end, error] = std::from_chars(text.data(), text.data() + colon, body.place);
    // The digits must reach right up to the colon, so "12x:ab" is refused because the number stops
    // at the x, and "-1:ab" because places start at 0.
    if (error != std::errc() || end != text.data() + colon || body.place < 0) return std::nullopt;
    body.digest = std::string(text.substr(colon + 1));
    if (HoldsLineBreakOrTab(body.digest) || body.digest.find(' ') != std::string::npos) return std::nullopt;
    return body;
}

}  // namespace

std::optional<std::string> UnitBodiesShownText(const BodiesShownByUnit& shown) {
    std::vector<const BodiesShownByUnit::value_type*> units;
    // A unit without bodies gets no line: the parser refuses a line without any, and a missing
    // unit already means it showed none.
    for (const auto& entry : shown)
        if (!entry.second.empty()) units.push_back(&entry);
    // The map's order is unspecified; sorting by name makes equal contents give equal text.
    std::sort(units.begin(), units.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string text(kBodiesFormatLine);
    text += '\n';
    for (const auto* unit : units) {
        // Skipping just this unit would make it read as having shown nothing, so the whole text is
        // given up.
        if (unit->first.empty() || HoldsLineBreakOrTab(unit->first)) return std::nullopt;
        text += unit->first;
        // The tab ends the name and spaces part the bodies: a unit with two bodies gets its name,
        // a tab, then "0:ab 3:cd".
        char separator = '\t';
        for (const ShownBody& body : unit->second) {
            text += separator;
            text += std::to_string(body.place) + ":" + body.digest;
            separator = ' ';
        }
        text += '\n';
    }
    return text;
}

std::optional<BodiesShownByUnit> ParseUnitBodiesShown(std::string_view text) {
    if (!text.starts_with(kBodiesFormatLine) || text.size() == kBodiesFormatLine.size() || text[kBodiesFormatLine.size()] != '\n')
        return std::nullopt;
    BodiesShownByUnit shown;
    std::size_t at = kBodiesFormatLine.size() + 1;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0) return std::nullopt;
        std::vector<ShownBody>& bodies = shown[std::string(line.substr(0, tab))];
        if (!bodies.empty()) return std::nullopt;  // a unit named twice
        std::string_view rest = line.substr(tab + 1);
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            const std::optional<ShownBody> body = ParseShownBody(rest.substr(0, space));
            if (!body) return std::nullopt;
            bodies.push_back(*body);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
        if (bodies.empty()) return std::nullopt;
    }
    return shown;
}

std::optional<BodiesShownByUnit> ReadUnitBodiesShown(const std::string& cacheDirectory) {
    if (cacheDirectory.empty()) return std::nullopt;
    try {
        return ParseUnitBodiesShown(ReadFileBytes(IncludeBackslashAndJoin(cacheDirectory, kMemoName)));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// fileNames_ is declared before written_, so the slot count comes from the filled member and not
// from the moved-from parameter.
UnitBodiesShownMemo::UnitBodiesShownMemo(const std::string& cacheDirectory, std::vector<std::string> fileNames)
    : memoFile_(cacheDirectory.empty() ? std::string() : IncludeBackslashAndJoin(cacheDirectory, kMemoName)),
      fileNames_(std::move(fileNames)),
      written_(fileNames_.size()) {}

// The number of slots is fixed at construction, so threads writing different files touch different
// elements. An empty list still fills its slot, which tells a file that showed nothing from one
// that was not written.
void UnitBodiesShownMemo::Written(int i, std::vector<ShownBody> shown) {
    written_.at(static_cast<std::size_t>(i)) = std::move(shown);
}

void UnitBodiesShownMemo::Save() {
    if (memoFile_.empty()) return;
    std::optional<BodiesShownByUnit> last;
    BodiesShownByUnit shown;
    bool known = true;
    for (std::size_t i = 0; i < fileNames_.size() && known; ++i) {
        if (written_[i]) {
            shown[fileNames_[i]] = *written_[i];
            continue;
        }
        if (!last) last = ReadUnitBodiesShown(ExtractFileDir(memoFile_));
        if (!last) {
            known = false;
            break;
        }
        if (const auto it = last->find(fileNames_[i]); it != last->end()) shown[fileNames_[i]] = it->second;
    }
    const std::optional<std::string> text = known ? UnitBodiesShownText(shown) : std::nullopt;
    try {
        if (text) {
            WriteFileAtomically(memoFile_, *text);
            return;
        }
    } catch (const Exception&) {
        // Without a memo a later build judges no change of bodies.
    }
    // Reached with no text or after a failed write. The old memo must go, as it may describe
    // bodies that rewritten files no longer show.
    std::error_code ignored;
    std::filesystem::remove(memoFile_, ignored);
}

}  // namespace vessaro
