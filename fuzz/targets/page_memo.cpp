// Page memos: any text either reads as a memo or as none (never a crash),
// each file's lines either read or are refused, and a memo read writes back
// as the same text.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "output/htmlconvert/page_memo.h"

namespace vessaro::fuzz {

int PageMemo(const std::uint8_t* data, std::size_t size) {
    std::optional<vessaro::PageMemo> memo = ParsePageMemo(AsText(data, size));
    if (!memo) return 0;
    const std::string text = PageMemoText(*memo);
    const std::optional<vessaro::PageMemo> again = ParsePageMemo(text);
    if (!again || PageMemoText(*again) != text) Finding("a memo written does not read back the same");
    // The lines a build reads of a file it keeps, or makes again.
    for (auto& [name, pages] : memo->files) {
        std::size_t items = 0;
        const bool visited = ForEachEntryItem(pages, [&](char, BuildFileUse, std::string_view) { ++items; });
        const std::size_t lines = static_cast<std::size_t>(std::count(pages.lines.begin(), pages.lines.end(), '\n'));
        if (visited && items != lines) Finding("an entry's lines and items differ");
        if (ReadEntryLines(pages) != visited) Finding("an entry reads one way and is visited another");
    }
    return 0;
}

}  // namespace vessaro::fuzz
