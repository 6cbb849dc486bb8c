/*
 * Checks that a resolver turns unit and include names into paths as they are spelled on disk,
 * starting from a context directory and going on along a search path. The fixture builds a small
 * scratch tree, and the tests compare the returned paths with files in it, an empty string meaning
 * not found. The last test hands a resolver to a preprocessing lexer and looks at the tokens that
 * come out.
 */
#include "sourceanalysis/parsing/simple_filename_resolver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../../foundation/tests/scratch_directory.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/parsing/preprocessing_lexer.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// Foo lies in all three directories, so the returned path tells which one won. Unit3 lies only in
// lib1/Sub, and Only.inc has an extension other than the default pas.
class ResolverTest : public ::testing::Test {
protected:
    ResolverTest() {
        for (const char* directory : {"ctx", "lib1/Sub", "lib2"}) {
            std::filesystem::create_directories(scratch_.File(directory));
        }
        scratch_.Write("ctx/Foo.pas", "");
        scratch_.Write("lib1/foo.PAS", "");
        scratch_.Write("lib1/Sub/Unit3.pas", "");
        scratch_.Write("lib2/Foo.pas", "");
        scratch_.Write("lib2/Bar.pas", "");
        scratch_.Write("lib2/Only.inc", "");
    }
    std::string Dir(const std::string& name) const { return scratch_.File(name); }

    ScratchDirectory scratch_;
};

TEST_F(ResolverTest, ResolvesBesideContextThenAlongSearchPathInOrder) {
    // Blanks around the pieces, empty pieces and a Windows separator in the path text.
    IntfPtr<TqsSimpleFilenameResolver> resolver(
        new TqsSimpleFilenameResolver("  " + Dir("lib1") + " ;; " + Dir("lib2") + "\\;", ';', "pas"));
    // The same directories read once each.
    TStringList directories;
    directories.Add(Dir("lib1"));
    directories.Add(Dir("lib2"));
    IntfPtr<TqsSimpleFilenameResolver> listed(
        new TqsSimpleFilenameResolver(&directories, "pas", std::make_shared<DirectoryListingCache>()));
    const std::string ctx = Dir("ctx");
    struct Case {
        std::string name;
        std::string context;
        std::string expected;
    };
    // Foo from ctx gives the copy in ctx, with no context the one in lib1, and from lib2 the one
    // there although lib1 comes first on the path. Only fails because the default extension makes
    // it Only.pas, which does not exist.
    const std::vector<Case> cases = {
        {"Foo", ctx, Dir("ctx/Foo.pas")},
        {"Foo", "", Dir("lib1/foo.PAS")},
        {"Foo", Dir("lib2"), Dir("lib2/Foo.pas")},
        {"Bar", ctx, Dir("lib2/Bar.pas")},
        {"BAR.PAS", ctx, Dir("lib2/Bar.pas")},
        {"sub\\unit3", ctx, Dir("lib1/Sub/Unit3.pas")},
        {"Only.inc", ctx, Dir("lib2/Only.inc")},
        {"Only", ctx, ""},
        {"Missing", ctx, ""},
        // Names relative to the context are expanded whether or not the file exists.
        {"..\\x", ctx, Dir("x.pas")},
        {"..\\LIB2\\bar", ctx, Dir("lib2/Bar.pas")},
        {".\\Missing", ctx, Dir("ctx/Missing.pas")},
        {Dir("lib1/Sub/UNIT3"), "", Dir("lib1/Sub/Unit3.pas")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolver->ResolveUnitFileName(c.name, c.context), c.expected) << c.name << " in " << c.context;
        EXPECT_EQ(listed->ResolveUnitFileName(c.name, c.context), c.expected) << c.name << " in " << c.context;
    }
}

// The list is cleared before the first lookup, so the hits must come from the resolver's own copy.
// The empty entry does not stop the search from reaching lib1. The bare name unit3 fails because
// subdirectories are not searched unless the name gives them.
TEST_F(ResolverTest, ListOfDirectoriesIsCopied) {
    TStringList directories;
    directories.Add(Dir("lib2"));
    directories.Add("");
    directories.Add(Dir("lib1"));
    IntfPtr<TqsSimpleFilenameResolver> resolver(new TqsSimpleFilenameResolver(&directories, "pas"));
    directories.Clear();
    EXPECT_EQ(resolver->ResolveUnitFileName("foo", ""), Dir("lib2/Foo.pas"));
    EXPECT_EQ(resolver->ResolveUnitFileName("unit3", ""), "");
    EXPECT_EQ(resolver->ResolveUnitFileName("Sub/unit3", ""), Dir("lib1/Sub/Unit3.pas"));
}

TEST_F(ResolverTest, IncludeFileIsFoundOnTheSearchPath) {
    scratch_.Write("lib2/Shared.inc", "SharedWord ");
    // The directive spells the include in lower case, and the file lies in lib2, not beside the
    // unit, so it is reached through the resolver's path.
    const std::string unit = scratch_.Write("ctx/U.pas", "{$I shared.inc} Own");
    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    lexer->SetFilenameResolver(IntfPtr<IqsFilenameResolver>(new TqsSimpleFilenameResolver(Dir("lib2"), ';', "pas")));
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetSourceFile(unit);
    std::string words;
    // A null token ends the input. Words are joined in token order, so the included word must come
    // before Own.
    while (TqsDelphiToken* token = lexer->NextToken()) {
        if (token->GetKind() == dtkIdentifier) words += token->GetText() + " ";
    }
    EXPECT_EQ(words, "SharedWord Own ");
    EXPECT_EQ(messages->FirstError(), nullptr);
}

}  // namespace
}  // namespace vessaro
