// See-tag completion: member links inside the documentation of a class or
// an interface gain the type's name; everything else is written back as the
// XML writer writes the parsed content.

#include <gtest/gtest.h>

#include <string>

#include "foundation/markup/markup_parser_registration.h"
#include "output/docs/see_tag_completer.h"

namespace vessaro {
namespace {

// One text to complete under a given current type. An empty typeName stands for no current type,
// and expected is compared character by character, including quotes and attribute order.
struct CompletionCase {
    const char* what;
    const char* typeName;
    bool isInterface;
    const char* text;
    const char* expected;
};

// The added attribute comes last, and single quotes come back as double ones because the writer
// produces the text anew. For TList<T> only the less-than sign is escaped. In the row with the
// unknown element the valid Draw link also stays incomplete, since an error anywhere returns the
// whole input.
const CompletionCase kCompletionCases[] = {
    {"a plain method in a class", "TShape", false, "Use <See Method=\"Draw\"/> now.",
     "Use <See Method=\"Draw\" Class=\"TShape\"/> now."},
    {"an event in an interface", "IShape", true, "<See Event='OnChange' Text='the event'/>",
     "<See Event=\"OnChange\" Text=\"the event\" Interface=\"IShape\"/>"},
    {"an xJump to a property", "TShape", false, "<xJump Property=\"Width\"/>",
     "<xJump Property=\"Width\" Class=\"TShape\"/>"},
    {"a link inside other markup", "TShape", false, "<B>See <See Property=\"Width\"/></B> &amp; more",
     "<B>See <See Property=\"Width\" Class=\"TShape\"/></B> &amp; more"},
    {"a qualified property", "TShape", false, "<See Property=\"TOther.Width\"/>", "<See Property=\"TOther.Width\"/>"},
    {"a link with a class", "TShape", false, "<See Class=\"TOther\" Method=\"Draw\"/>",
     "<See Class=\"TOther\" Method=\"Draw\"/>"},
    {"a link with an interface", "TShape", false, "<See Interface=\"IOther\" Method=\"Draw\"/>",
     "<See Interface=\"IOther\" Method=\"Draw\"/>"},
    {"no current type", "", false, "<See Method=\"Draw\"/>", "<See Method=\"Draw\"/>"},
    {"a link to no member", "TShape", false, "<See Unit=\"SmplBase\"/>", "<See Unit=\"SmplBase\"/>"},
    {"a generic type name is escaped", "TList<T>", false, "<See Method=\"Add\"/>",
     "<See Method=\"Add\" Class=\"TList&lt;T>\"/>"},
    {"an empty text", "TShape", false, "", ""},
    // A text the parser finds errors in comes back as it was.
    {"an unclosed tag", "TShape", false, "a <See Method=\"D\" b <I>c</I> d", "a <See Method=\"D\" b <I>c</I> d"},
    {"an unknown element", "TShape", false, "a <Bogus>b</Bogus> <See Method=\"Draw\"/>",
     "a <Bogus>b</Bogus> <See Method=\"Draw\"/>"},
    {"a bare less-than is written escaped", "TShape", false, "if a < b then <See Method=\"Draw\"/>",
     "if a &lt; b then <See Method=\"Draw\" Class=\"TShape\"/>"},
};

TEST(SeeTagCompleter, CompletesMemberLinksOfTheCurrentType) {
    // Done before the completer is made, because its constructor already creates a parser.
    RegisterMarkupParser();
    // One completer handles all rows, so a text that fails to parse must not spoil the ones after
    // it.
    const IntfPtr<TL1Vessaro_SeeTagCompleter> completer(new TL1Vessaro_SeeTagCompleter);
    completer->SetContextText("SmplBase");
    for (const CompletionCase& c : kCompletionCases) {
        // The completer keeps its type between calls, so both settings are renewed for each row.
        completer->SetCurrentTypeName(c.typeName);
        completer->SetCurrentTypeIsInterface(c.isInterface);
        EXPECT_EQ(completer->Complete(c.text), c.expected) << c.what;
    }
    EXPECT_EQ(completer->GetContextText(), "SmplBase");
}

}  // namespace
}  // namespace vessaro
