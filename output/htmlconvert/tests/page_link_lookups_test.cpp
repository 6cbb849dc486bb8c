// The questions a topic file's pages ask: each noted once, and asked again
// by a See link written before, on the pages of the lookups it is asked of.

#include "output/htmlconvert/page_link_lookups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vessaro {
namespace {

using Places = std::vector<std::uint32_t>;

TEST(PageLinkLookups, QuestionsAskedAgainCountForEachPageOfTheLookupsAskedNow) {
    std::vector<std::optional<std::string>> copied;
    std::uint64_t askedOf = 0;
    Places places;
    PageLinkLookups first;
    first.TopicKept("other", true);
    const int made = first.BeginPage("made", "d");
    first.CopyQuestionsTo(&copied);
    first.TopicFound("a", nullptr);
    first.TopicFound("b", nullptr);
    first.CopyQuestionsTo(nullptr);
    first.EndPage(made, true);
    // Looked up the first time, taken from the places kept after.
    for (const char* id : {"again", "third"}) {
        const int page = first.BeginPage(id, "d");
        first.AskAgain(copied, askedOf, places);
        first.EndPage(page, true);
    }
    ASSERT_EQ(first.Pages().size(), 3u);
    for (const PageLinkLookups::Page& page : first.Pages()) EXPECT_EQ(page.asked, (Places{1, 2})) << page.id;

    // Other lookups number the questions their own way.
    PageLinkLookups second;
    second.TopicFound("b", nullptr);
    const int page = second.BeginPage("next", "d");
    second.AskAgain(copied, askedOf, places);
    second.EndPage(page, true);
    ASSERT_EQ(second.Pages().size(), 1u);
    EXPECT_EQ(second.Pages()[0].asked, (Places{0, 1}));
    const std::optional<std::vector<std::string>> questions = second.TakeQuestions();
    ASSERT_TRUE(questions);
    ASSERT_EQ(questions->size(), 2u);
    EXPECT_EQ((*questions)[0], *copied[1]);
    EXPECT_EQ((*questions)[1], *copied[0]);
}

}  // namespace
}  // namespace vessaro
