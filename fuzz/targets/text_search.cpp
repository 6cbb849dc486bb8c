// The text editors' search and Replace All over a pattern and a text: the
// first byte's high bits are the option flags, a NUL parts the pattern from
// the text. Every match lies in the text and the matches move on; Replace
// All ends.

#include <string>

#include "editors/memo/syntax_memo.h"
#include "editors/text/replace_presenter.h"
#include "editors/text/text_search.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

int TextSearchAndReplace(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    if (size < 1) return 0;
    const int flags = data[0] & 0xF0;
    const std::string input(AsText(data + 1, size - 1));
    const size_t split = input.find('\0');
    const std::string pattern = input.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    Expect([&] {
        const vessaro::TextSearch search(pattern, flags);
        const int length = static_cast<int>(text.size());
        int found = 0;
        for (int position = 0; position <= length;) {
            const std::optional<vessaro::TextMatch> match = search.FindForward(text, position);
            if (!match) break;
            if (match->start < position || match->length < 0 || match->End() > length)
                Finding("a match outside the text or before the search position");
            position = match->End() + (match->length == 0 ? 1 : 0);
            if (++found > length + 1) Finding("more matches than places in the text");
        }
        if (flags & kSearchBackwards) (void)search.Find(text, length);
        vessaro::TqsSyntaxMemo memo;
        memo.LoadFromBytes(text);
        vessaro::TqsFindReplaceDialogSettings settings;
        settings.flags = flags;
        vessaro::TReplacePresenter window(memo, settings);
        window.Show("");
        window.findText = pattern;
        window.replaceText = "<\\1>";
        window.ReplaceAll();
    });
    return 0;
}

}  // namespace vessaro::fuzz
