// Page memos: any text either reads as a memo or as none (never a crash),
// and a memo read writes back as the same text.

#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "output/htmlconvert/page_memo.h"

namespace vessaro::fuzz {

int PageMemo(const std::uint8_t* data, std::size_t size) {
    const std::optional<vessaro::PageMemo> memo = ParsePageMemo(AsText(data, size));
    if (!memo) return 0;
    const std::string text = PageMemoText(*memo);
    const std::optional<vessaro::PageMemo> again = ParsePageMemo(text);
    if (!again || PageMemoText(*again) != text) Finding("a memo written does not read back the same");
    return 0;
}

}  // namespace vessaro::fuzz
