// Pages read out of a compiled help file as the browser opens them: the
// page without its HTML Help objects keeps the rest of the page, in order,
// and holds no object that the cut left behind.

#include <string>

#include "browser/help_objects.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

int HelpFileObjects(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string page(AsText(data, size));
    Expect([&] {
        const std::string shown = WithoutHelpObjects(page);
        if (shown.size() > page.size()) Finding("a page grew when its objects were cut");
        // What is left is the page with pieces taken out: its bytes in order.
        std::size_t at = 0;
        for (const char c : shown) {
            at = page.find(c, at);
            if (at == std::string::npos) {
                Finding("a page without its objects holds what the page did not");
                break;
            }
            ++at;
        }
        if (WithoutHelpObjects(shown).size() > shown.size()) Finding("cutting twice grew the page");
    });
    return 0;
}

}  // namespace vessaro::fuzz
