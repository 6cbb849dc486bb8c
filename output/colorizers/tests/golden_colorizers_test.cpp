/*
 * Compares the whole output for a Pascal unit and an XML sample, byte for byte, with stored files,
 * so a change in one colour, escape or link makes a test fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/files/file_io.h"
#include "output/colorizers/tests/colorizer_fixtures.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

void ExpectGolden(const std::string& actual, const std::string& golden) {
    EXPECT_EQ(actual, ReadFileBytes(TestData(golden))) << golden;
}

}  // namespace

// A small unit whose types TFoo and TBar have topics, and a topic file.
TEST(ColorizerGoldens, ASmallUnitInRTFAndHTML) {
    Library library;
    const std::string unit = ReadFileBytes(TestData("sample_unit.pas"));
    // The flag for Links follows the output: WinHelp links here, HTML ones below.
    ExpectGolden(RTFPascal(unit, true, library.Links(false)), "sample_unit.rtf.golden");
    ExpectGolden(HTMLPascal(unit, true, library.Links(true)), "sample_unit.html.golden");
}

TEST(ColorizerGoldens, AnXMLSampleInRTFAndHTML) {
    const std::string xml = ReadFileBytes(TestData("sample.xml"));
    ExpectGolden(RTFXML(xml), "sample.xml.rtf.golden");
    ExpectGolden(HTMLXML(xml), "sample.xml.html.golden");
}
