/*
 * Fixes the exact RTF and HTML that the Object Pascal colorizers write for short pieces of code.
 * The tables of cases run through RTFPascal and HTMLPascal, which bind a fresh writer and tables
 * each time. Tests that need another constructor argument, a link that fails or a missing table
 * create and bind the colorizer themselves. Together they cover styles and escapes, which names
 * are linked, the closing suffix after an exception, and what Bind insists on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/base/errors.h"
#include "output/colorizers/html_code_colorizer.h"
#include "output/colorizers/rtf_code_colorizer.h"
#include "output/colorizers/tests/colorizer_fixtures.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/parsing/delphi_tokens.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

// Kept as std::string so that + can join them with the character pointers of the cases.
const std::string kHTMLBlock = kHTMLCodeBlockPrefix;
const std::string kHTMLEnd = kHTMLCodeBlockSuffix;

// Links every symbol to a fixed text; raises for the name "Boom".
class FixedLinks : public TInterfacedObject, public IVessaro_CombinedLinkTranslator {
public:
    explicit FixedLinks(std::string link) : link_(std::move(link)) {}
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override {
        // Makes the lookup fail in the middle of a run, when the prefix and earlier tokens are
        // already written.
        if (symbol.MiddleName == "Boom") throw std::runtime_error("no link for Boom");
        // Returned as it was given, with no escaping, so that a test can see the colorizer do it.
        return link_;
    }

private:
    std::string link_;
};

// One input and the output it must give; in the HTML tests the expected text leaves out the
// block's prefix and suffix, which the loop adds.
struct CodeCase {
    const char* code;
    const char* expected;
};

}  // namespace

TEST(PascalColorizers, RTFStylesEachTokenKind) {
    // Bold words and comments sit in groups of their own, so their style ends with the brace and
    // need not be switched off. A tab becomes three blanks, and a lone CR or LF one "\line " each.
    // The compiler directive "{$IFDEF X}" has its braces escaped but does not get the comment
    // style.
    for (const CodeCase& c : {
             CodeCase{"begin x := 1; end", R"(\line{\f2 {\b begin} x := 1; {\b end}\line})"},
             CodeCase{"x (* a {b} *)", R"(\line{\f2 x {\cf0\b\fs16 (* a \{b\} *)}\line})"},
             CodeCase{"{: doc } y", R"(\line{\f2 {\cf0\b\fs16 \{: doc \}} y\line})"},
             CodeCase{"// c:\\dir\r\nz", R"(\line{\f2 {\cf0\b\fs16 // c:\\dir}\line z\line})"},
             CodeCase{"a\tb\rc\nd", R"(\line{\f2 a   b\line c\line d\line})"},
             CodeCase{"s := '{\\}'; read", R"(\line{\f2 s := '\{\\\}'; {\b read}\line})"},
             CodeCase{"{$IFDEF X}", R"(\line{\f2 \{$IFDEF X\}\line})"},
         })
        EXPECT_EQ(RTFPascal(c.code), c.expected) << c.code;
    // An inline piece has the same group and font but no "\line" at either end.
    EXPECT_EQ(RTFPascal("x", false), R"({\f2 x})");
}

TEST(PascalColorizers, HTMLStylesAndEscapesEachTokenKind) {
    // Pairs such as "<=" and "<>" arrive as single tokens and still need their escapes, while
    // "..", "^" and "@" pass through as they are. A compiler directive is escaped but not
    // coloured, unlike the comment "{ a<b }".
    for (const CodeCase& c : {
             CodeCase{"if a <= b then", "<B>if</B> a &lt;= b <B>then</B>"},
             CodeCase{"b >= c", "b &gt;= c"},
             CodeCase{"s := '<&>';", "s := <Font Color=\"#119911\">'&lt;&amp;&gt;'</Font>;"},
             CodeCase{"{ a<b } x", "<Font Color=\"#0000DD\">{ a&lt;b }</Font> x"},
             CodeCase{"x<>y", "x&lt;&gt;y"},
             CodeCase{"a[1..2]", "a[1..2]"},
             CodeCase{"{$IF A<B}", "{$IF A&lt;B}"},
             CodeCase{"p^ @q", "p^ @q"},
         })
        EXPECT_EQ(HTMLPascal(c.code), kHTMLBlock + c.expected + kHTMLEnd) << c.code;
    EXPECT_EQ(HTMLPascal("x", false), "<Font Face=\"Courier New\">x</Font>");
}

TEST(PascalColorizers, OnlySignificantTokensWhenAskedSo) {
    const IntfPtr<IqsWriter> writer(new TqsWriter);
    const IntfPtr<Iqs_DelphiCodeColorizer> colorizer(new Tqs_HTMLCodeColorizer);
    colorizer->Bind(writer, nullptr, nullptr, nullptr);
    // The first flag drops blanks, line breaks and the comment, so the three words that remain run
    // together. The fixtures ask for all tokens, hence the direct call.
    colorizer->Colorize("begin { c } x\r\nend", false, false, false);
    EXPECT_EQ(writer->GetText(), "<Font Face=\"Courier New\"><B>begin</B>x<B>end</B></Font>");
}

TEST(PascalColorizers, TypesAfterColonCaretAsIsAndOfAreLinked) {
    Library library;
    // Position decides, not the name alone: in "P(A: TFoo)" both P and A are in the library, yet
    // only the name after the colon is linked, and "x = TBar" gets no link. A WinHelp link is
    // double-underlined text followed by the topic name as hidden text. An ancestor list ends at
    // its bracket, so in "class(TFoo) (TBar)" the second name stays plain.
    for (const CodeCase& c : {
             CodeCase{"procedure P(A: TFoo);",
                      R"(\line{\f2 {\b procedure} P(A: {\uldb TFoo\v IDH_Class_TFoo});\line})"},
             CodeCase{"x is TBar", R"(\line{\f2 x {\b is} {\uldb TBar\v IDH_Class_TBar}\line})"},
             CodeCase{"x = TBar", R"(\line{\f2 x = TBar\line})"},
             CodeCase{"x as TBar", R"(\line{\f2 x {\b as} {\uldb TBar\v IDH_Class_TBar}\line})"},
             CodeCase{"array of TFoo", R"(\line{\f2 {\b array} {\b of} {\uldb TFoo\v IDH_Class_TFoo}\line})"},
             CodeCase{"p: ^TFoo", R"(\line{\f2 p: ^{\uldb TFoo\v IDH_Class_TFoo}\line})"},
             // A comment between keeps the link; a name not in the library gets none.
             CodeCase{"a:{c}TFoo", R"(\line{\f2 a:{\cf0\b\fs16 \{c\}}{\uldb TFoo\v IDH_Class_TFoo}\line})"},
             CodeCase{"a: TGone", R"(\line{\f2 a: TGone\line})"},
             // The ancestor list of a class or interface: each name in it,
             // not the parameters of a class method nor a name after the list.
             CodeCase{"type A = class(TFoo, TBar) x: TGone; end",
                      R"(\line{\f2 {\b type} A = {\b class}({\uldb TFoo\v IDH_Class_TFoo}, {\uldb TBar\v IDH_Class_TBar}) x: TGone; {\b end}\line})"},
             CodeCase{"type A = interface (TGone, TFoo)",
                      R"(\line{\f2 {\b type} A = {\b interface} (TGone, {\uldb TFoo\v IDH_Class_TFoo})\line})"},
             CodeCase{"type A = class sealed(TFoo)",
                      R"(\line{\f2 {\b type} A = {\b class} sealed({\uldb TFoo\v IDH_Class_TFoo})\line})"},
             CodeCase{"type A = class abstract (TFoo)",
                      R"(\line{\f2 {\b type} A = {\b class} {\b abstract} ({\uldb TFoo\v IDH_Class_TFoo})\line})"},
             CodeCase{"class function P(A, TFoo)", R"(\line{\f2 {\b class} {\b function} P(A, TFoo)\line})"},
             CodeCase{"class(TFoo) (TBar)",
                      R"(\line{\f2 {\b class}({\uldb TFoo\v IDH_Class_TFoo}) (TBar)\line})"},
         })
        EXPECT_EQ(RTFPascal(c.code, true, library.Links(false)), c.expected) << c.code;
    // Without a translator nothing is linked.
    EXPECT_EQ(RTFPascal("x is TBar"), R"(\line{\f2 x {\b is} TBar\line})");
}

TEST(PascalColorizers, HTMLLinksAreEscapedAnchors) {
    Library library;
    EXPECT_EQ(HTMLPascal("procedure P(A: TFoo);", true, library.Links(true)),
              kHTMLBlock + "<B>procedure</B> P(A: <A HREF=\"IDH_Class_TFoo.htm\">TFoo</A>);" + kHTMLEnd);
    EXPECT_EQ(HTMLPascal("type A = class(TFoo)", true, library.Links(true)),
              kHTMLBlock + "<B>type</B> A = <B>class</B>(<A HREF=\"IDH_Class_TFoo.htm\">TFoo</A>)" + kHTMLEnd);
    // The link holds each character that would break a quoted attribute or start markup. T is in
    // no library; this translator answers for it all the same.
    const IntfPtr<IVessaro_CombinedLinkTranslator> odd(new FixedLinks("a&b\"c<d>.htm"));
    EXPECT_EQ(HTMLPascal("x: T", false, odd),
              "<Font Face=\"Courier New\">x: <A HREF=\"a&amp;b&quot;c&lt;d&gt;.htm\">T</A></Font>");
}

TEST(PascalColorizers, TheHTMLLinkerMayWritePlainPreBlocks) {
    const IntfPtr<IqsWriter> writer(new TqsWriter);
    // The argument swaps the usual frame of a block for "<PRE>". The inline frame stays as it is,
    // which the second call shows by adding to the same writer.
    const IntfPtr<Iqs_DelphiCodeColorizer> colorizer(new Tqs_HTMLCodeColorizerAndHyperlinker(true));
    colorizer->Bind(writer, nullptr, nullptr, nullptr);
    colorizer->Colorize("x", true, true, false);
    colorizer->Colorize("y", true, false, false);
    EXPECT_EQ(writer->GetText(), "<PRE>x</PRE><Font Face=\"Courier New\">y</Font>");
}

TEST(PascalColorizers, TheSuffixIsWrittenWhenATokenFails) {
    const IntfPtr<IqsWriter> writer(new TqsWriter);
    const IntfPtr<Iqs_DelphiCodeColorizer> colorizer(new Tqs_HTMLCodeColorizerAndHyperlinker);
    colorizer->Bind(writer, IntfPtr<IVessaro_CombinedLinkTranslator>(new FixedLinks("x.htm")), nullptr, nullptr);
    // The exception must reach the caller, yet the suffix still has to be written so that the font
    // element is closed. "Boom" itself is missing because its link is asked for before the name is
    // written.
    EXPECT_THROW(colorizer->Colorize("a: Boom", true, false, false), std::runtime_error);
    EXPECT_EQ(writer->GetText(), "<Font Face=\"Courier New\">a: </Font>");
}

TEST(PascalColorizers, BindingNeedsAWriterAndForRTFTheFileTables) {
    const IntfPtr<IqsWriter> writer(new TqsRTFWriter);
    const IntfPtr<Iqs_DelphiCodeColorizer> rtf(new Tqs_RTFCodeColorizer);
    // Fails for want of the context, although the writer is a proper one.
    EXPECT_THROW(rtf->Bind(writer, nullptr, nullptr, nullptr), EAssertionFailed);
    const IntfPtr<RTFTables> tables(new RTFTables);
    EXPECT_THROW(rtf->Bind(nullptr, nullptr, tables.get(), nullptr), EAssertionFailed);
    // The code font is registered when the file has none yet.
    const IntfPtr<RTFTables> empty(new RTFTables);
    // Empties the fonts, so the code font becomes number 0 instead of 2 and the expected prefix is
    // "{\f0 ".
    empty->fonts.Clear();
    // The same colorizer can be bound after two refused attempts.
    rtf->Bind(writer, nullptr, empty.get(), nullptr);
    rtf->Colorize("x", true, false, false);
    EXPECT_EQ(writer->GetText(), R"({\f0 x})");
    EXPECT_EQ(empty->fonts.GetFontNr(kCodeFontName), 0);

    const IntfPtr<Iqs_DelphiCodeColorizer> html(new Tqs_HTMLCodeColorizer);
    EXPECT_THROW(html->Bind(nullptr, nullptr, nullptr, nullptr), EAssertionFailed);
}

TEST(PascalColorizers, AnUnknownCharacterPairIsAProgrammingError) {
    const IntfPtr<IqsWriter> writer(new TqsWriter);
    const IntfPtr<Iqs_DelphiCodeColorizer> html(new Tqs_HTMLCodeColorizer);
    html->Bind(writer, nullptr, nullptr, nullptr);
    const std::string text = "??";
    TDelphiToken_SpecialCharPair pair;
    // The token is built by hand to give it a pair id of the test's choice; its range refers to
    // text, which has to outlive it.
    pair.SetRange(text.data(), 2);
    pair.SetPairId(9);
    // A plain EXPECT_THROW would not look at the message, which has to name the method that met
    // the unknown pair.
    try {
        html->OutputToken(pair);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Unhandled charPair in Tqs_HTMLCodeColorizer.OutputToken"),
                  std::string::npos)
            << e.what();
    }
    pair.SetPairId(8);
    html->OutputToken(pair);
    EXPECT_EQ(writer->GetText(), "//");
}
