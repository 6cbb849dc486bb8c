// HTML Help pages as the compile reads them: the parts of a page split at
// its "New HTML file" objects must hold all of it once, in order, apart
// from the split objects themselves.

#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "output/tasks/help_page_objects.h"

namespace vessaro::fuzz {

int HelpPage(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string page(AsText(data, size));
    Expect([&] {
        const std::vector<THelpPagePart> parts = SplitHelpPage(page);
        if (parts.empty()) Finding("a page has no part");
        if (parts.size() == 1 && parts[0].Text != page) Finding("a page without split objects changed");
        std::size_t total = 0;
        const THelpPageFrame frame = FrameOf(parts[0]);
        if (frame.BeforeTitle.size() + frame.AfterTitle.size() > parts[0].Text.size())
            Finding("the frame holds more than the first part");
        ContainerPage(parts[0]);
        for (const THelpPagePart& part : parts) {
            total += part.Text.size();
            StandAlonePage(part, frame);
        }
        if (total > page.size()) Finding("the parts hold more than the page");
    });
    return 0;
}

}  // namespace vessaro::fuzz
