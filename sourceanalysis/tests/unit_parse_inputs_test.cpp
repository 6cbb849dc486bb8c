/*
 * Checks the text form in which the inputs of a unit parse are stored: source stamp, settings,
 * tested symbols, include lookups, questions asked across units and the number of reported
 * problems. Records are encoded, decoded and compared through a one-line rendering, and one record
 * is compared with its exact text. Texts that depart from the layout must be refused as a whole
 * instead of being read in part.
 */
#include "sourceanalysis/parsing/unit_parse_inputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vessaro;

namespace {

// A missing stamp gives "none", which no present stamp can produce: even a file of size 0 gives
// text such as "7/0".
std::string StampText(const std::optional<SourceStamp>& stamp) {
    return stamp ? std::to_string(stamp->nanoseconds) + "/" + std::to_string(stamp->size) : "none";
}

// Covers every field that Inputs fills, because the round trip compares only this text. A field
// left out here could be lost in storage without a failing test. A defined symbol X appears as "
// [X+]", an undefined one as " [X-]".
std::string Describe(const UnitParseInputs& inputs) {
    std::string text = "[" + StampText(inputs.source) + "] [" + inputs.settings + "]";
    for (const TestedSymbol& symbol : inputs.symbols) text += " [" + symbol.name + (symbol.defined ? "+]" : "-]");
    for (const IncludeLookup& include : inputs.includes)
        text += " [" + include.directory + "|" + include.written + "|" + include.path + "|" +
                StampText(include.stamp) + "]";
    for (const AskedAcrossUnits& asked : inputs.asked)
        text += " [" + std::string(1, static_cast<char>(asked.kind)) + "|" + asked.typeName + "|" +
                asked.propertyName + "|" + asked.answer + "]";
    return text + " reported " + std::to_string(inputs.reported);
}

UnitParseInputs Inputs(std::string settings, std::vector<TestedSymbol> symbols, std::vector<IncludeLookup> includes,
                       int reported = 0, std::vector<AskedAcrossUnits> asked = {}) {
    UnitParseInputs inputs;
    inputs.settings = std::move(settings);
    inputs.symbols = std::move(symbols);
    inputs.includes = std::move(includes);
    inputs.reported = reported;
    inputs.source = SourceStamp{1700000000123456789, 42};
    inputs.asked = std::move(asked);
    return inputs;
}

TEST(UnitParseInputs, TheStoredFormReadsBackTheSame) {
    using Kind = AskedAcrossUnits::Kind;
    // Several values hold the characters the layout itself relies on: tab between fields, line
    // feed between lines and percent for escapes. The include written as "%41" must come back as
    // these three characters and not as "A". Empty names, a missing stamp and a negative time must
    // survive as well.
    const UnitParseInputs cases[] = {
        Inputs("DoubleByteAware=0 ParseImplementation=1 InterfaceUsesOnly=0 DocComments=1", {}, {}),
        Inputs("s", {{"VER170", true}, {"Debug", false}, {"", false}}, {}),
        Inputs("s", {},
               {{"/src/", "..\\Inc\\Lib.inc", "/Inc/Lib.inc", SourceStamp{1700000000000000001, 0}},
                {"/odd\tdir/", "100%\r\nsure.inc", "", std::nullopt},
                {"/src/", "%41", "/src/%41.inc", SourceStamp{-5, 7}}}),
        Inputs("s", {}, {}, 3),
        Inputs("s", {}, {}, 0,
               {{Kind::ClassProperty, "TBase", "OnClick", "event\nTNotifyEvent\n\t%"},
                {Kind::InterfaceProperty, "IBase", "Count", "none"},
                {Kind::EventType, "TProc", "", "1"}}),
    };
    for (const UnitParseInputs& inputs : cases) {
        SCOPED_TRACE(Describe(inputs));
        const std::string stored = EncodeParseInputs(inputs);
        // One include name contains a carriage return, so this holds only if the encoder escapes
        // it.
        EXPECT_EQ(stored.find('\r'), std::string::npos);
        const std::optional<UnitParseInputs> read = DecodeParseInputs(stored);
        ASSERT_TRUE(read);
        EXPECT_EQ(Describe(*read), Describe(inputs));
    }
    // Fields are separated by tabs, and each line starts with a word that tells its kind. The
    // empty property name still takes up its field, which is why two tabs stand between TProc and
    // 0.
    EXPECT_EQ(EncodeParseInputs(Inputs("s", {{"X", true}}, {{"/d/", "a.inc", "/d/a.inc", SourceStamp{7, 3}}}, 0,
                                       {{Kind::EventType, "TProc", "", "0"}})),
              "Source\t1700000000123456789\t42\nSettings\ts\nDefined\tX\nInclude\t/d/\ta.inc\t/d/a.inc\t7\t3\n"
              "Asked\tE\tTProc\t\t0\nReported\t0\n");
}

TEST(UnitParseInputs, AnythingButTheStoredFormIsNotRead) {
    // A record without the source stamp or the count of problems is one of
    // an older layout.
    const std::string source = "Source\t5\t1\n";
    // Each text breaks the layout in some way: a missing, surplus or empty field, a repeated or
    // unknown line, a blank line, a broken escape such as "%4", or a number with trailing letters
    // such as "7s". A negative size is refused, although a negative time is accepted in the round
    // trip above.
    for (const std::string& text : std::vector<std::string>{"", "Settings\ts", "Defined\tX\n", "Settings\ts\nReported\t0\n", "Source\t5\nSettings\ts\nReported\t0\n",
          "Source\t\t\nSettings\ts\nReported\t0\n", "Source\t5\t-1\nSettings\ts\nReported\t0\n",
          "Source\tx\t1\nSettings\ts\nReported\t0\n", source + source + "Settings\ts\nReported\t0\n",
          source + "Settings\ts\nSettings\ts\nReported\t0\n", source + "Settings\ts\nOther\tX\nReported\t0\n",
          source + "Settings\ts\nDefined\tX\tY\nReported\t0\n",
          source + "Settings\ts\nInclude\t/d/\ta\t/d/a\nReported\t0\n",
          source + "Settings\ts\nInclude\t/d/\ta\t/d/a\t7\nReported\t0\n",
          source + "Settings\ts\nInclude\t/d/\ta\t/d/a\t7s\t1\nReported\t0\n",
          source + "Settings\ts\nInclude\t/d/\ta\t/d/a\t7\t\nReported\t0\n",
          source + "Settings\ts\nAsked\tX\tT\t\t1\nReported\t0\n", source + "Settings\ts\nAsked\tE\tT\t1\nReported\t0\n",
          source + "Settings\t%4\nReported\t0\n", source + "Settings\t%zz\nReported\t0\n",
          source + "Settings\ts\n\nReported\t0\n", source + "Settings\ts\n", source + "Settings\ts\nDefined\tX\n",
          source + "Settings\ts\nReported\t\n", source + "Settings\ts\nReported\t-1\n",
          source + "Settings\ts\nReported\t1x\n", source + "Settings\ts\nReported\t0\nReported\t0\n"}) {
        EXPECT_FALSE(DecodeParseInputs(text)) << text;
    }
    // The counterpart to the refusals: the shortest complete record is read, so the shared source
    // line is not what makes the texts above fail.
    EXPECT_TRUE(DecodeParseInputs(source + "Settings\ts\nReported\t0\n"));
}

}  // namespace
