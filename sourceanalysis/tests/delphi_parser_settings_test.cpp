/*
 * Checks that fresh settings start with the expected switches and no lists or services, and that
 * defines given to them are held as a copy of their own.
 */
#include "sourceanalysis/parsing/delphi_parser_settings.h"

#include <gtest/gtest.h>

namespace vessaro {
namespace {

TEST(DelphiParserSettings, DefaultsParseEverythingWithoutDefines) {
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    EXPECT_TRUE(settings->GetParseImplementation());
    EXPECT_TRUE(settings->GetDoubleByteAware());
    EXPECT_TRUE(settings->GetShowMessages());
    EXPECT_FALSE(settings->GetInterfaceUsesOnly());
    EXPECT_EQ(settings->GetDefines(), nullptr);
    EXPECT_EQ(settings->GetDocCommentProcessor(), nullptr);
    EXPECT_EQ(settings->GetFilenameResolver(), nullptr);
}

TEST(DelphiParserSettings, DefinesAreCopiedAndReplaced) {
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    TStringList first;
    first.Add("DEBUG");
    first.Add("WIN32");
    settings->SetDefines(&first);
    const TStringList* own = settings->GetDefines();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &first);
    // Emptying the caller's list must leave both lines of the copy in place.
    first.Clear();
    EXPECT_EQ(own->Text(), "DEBUG\r\nWIN32\r\n");

    TStringList second;
    second.Add("RELEASE");
    settings->SetDefines(&second);
    EXPECT_EQ(settings->GetDefines()->Text(), "RELEASE\r\n");
    // After null the getter still gives a list, an empty one, unlike the null pointer of fresh
    // settings.
    settings->SetDefines(nullptr);
    EXPECT_EQ(settings->GetDefines()->Text(), "");
}

}  // namespace
}  // namespace vessaro
