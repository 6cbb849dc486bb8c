#include "sourceanalysis/parsing/unit_parse_inputs.h"

#include <gtest/gtest.h>

#include <string>

using namespace vessaro;

namespace {

std::string Describe(const UnitParseInputs& inputs) {
    std::string text = "[" + inputs.settings + "]";
    for (const TestedSymbol& symbol : inputs.symbols) text += " [" + symbol.name + (symbol.defined ? "+]" : "-]");
    for (const IncludeLookup& include : inputs.includes)
        text += " [" + include.directory + "|" + include.written + "|" + include.path + "|" +
                (include.seconds ? std::to_string(*include.seconds) : "none") + "]";
    return text + " reported " + std::to_string(inputs.reported);
}

TEST(UnitParseInputs, TheStoredFormReadsBackTheSame) {
    const UnitParseInputs cases[] = {
        {"DoubleByteAware=0 ParseImplementation=1 InterfaceUsesOnly=0 DocComments=1", {}, {}},
        {"s", {{"VER170", true}, {"Debug", false}, {"", false}}, {}},
        {"s",
         {},
         {{"/src/", "..\\Inc\\Lib.inc", "/Inc/Lib.inc", 1700000000},
          {"/odd\tdir/", "100%\r\nsure.inc", "", std::nullopt},
          {"/src/", "%41", "/src/%41.inc", -5}}},
        {"s", {}, {}, 3},
    };
    for (const UnitParseInputs& inputs : cases) {
        SCOPED_TRACE(Describe(inputs));
        const std::string stored = EncodeParseInputs(inputs);
        EXPECT_EQ(stored.find('\r'), std::string::npos);
        const std::optional<UnitParseInputs> read = DecodeParseInputs(stored);
        ASSERT_TRUE(read);
        EXPECT_EQ(Describe(*read), Describe(inputs));
    }
    EXPECT_EQ(EncodeParseInputs({"s", {{"X", true}}, {{"/d/", "a.inc", "/d/a.inc", 7}}}),
              "Settings\ts\nDefined\tX\nInclude\t/d/\ta.inc\t/d/a.inc\t7\nReported\t0\n");
}

TEST(UnitParseInputs, AnythingButTheStoredFormIsNotRead) {
    // A record without the count of problems is one of an older layout.
    for (const char* text :
         {"", "Settings\ts", "Defined\tX\n", "Settings\ts\nSettings\ts\nReported\t0\n",
          "Settings\ts\nOther\tX\nReported\t0\n", "Settings\ts\nDefined\tX\tY\nReported\t0\n",
          "Settings\ts\nInclude\t/d/\ta\t/d/a\nReported\t0\n", "Settings\ts\nInclude\t/d/\ta\t/d/a\t7s\nReported\t0\n",
          "Settings\t%4\nReported\t0\n", "Settings\t%zz\nReported\t0\n", "Settings\ts\n\nReported\t0\n",
          "Settings\ts\n", "Settings\ts\nDefined\tX\n", "Settings\ts\nReported\t\n", "Settings\ts\nReported\t-1\n",
          "Settings\ts\nReported\t1x\n", "Settings\ts\nReported\t0\nReported\t0\n"}) {
        EXPECT_FALSE(DecodeParseInputs(text)) << text;
    }
}

}  // namespace
