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
    return text;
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
              "Settings\ts\nDefined\tX\nInclude\t/d/\ta.inc\t/d/a.inc\t7\n");
}

TEST(UnitParseInputs, AnythingButTheStoredFormIsNotRead) {
    for (const char* text : {"", "Settings\ts", "Defined\tX\n", "Settings\ts\nSettings\ts\n", "Settings\ts\nOther\tX\n",
                             "Settings\ts\nDefined\tX\tY\n", "Settings\ts\nInclude\t/d/\ta\t/d/a\n",
                             "Settings\ts\nInclude\t/d/\ta\t/d/a\t7s\n", "Settings\t%4\n", "Settings\t%zz\n",
                             "Settings\ts\n\n"}) {
        EXPECT_FALSE(DecodeParseInputs(text)) << text;
    }
}

}  // namespace
