// ODBC connection strings: values quoted so they cannot add attributes,
// secrets masked in the trace and scrubbed from error texts.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "output/database/db_driver_ado.h"
#include "output/database/odbc_connection_string.h"
#include "output/database/tests/driver_properties.h"
#include "output/database/tests/recording_tracepane.h"

namespace vessaro {
namespace {

using testing_support::DriverProperties;
using testing_support::RecordingTracepane;

// A value with ";" in it or a brace at its front is wrapped in braces, and each "}" inside is
// doubled so that the first single one ends the value. Thus "{x}" becomes "{" + "{x}}" + "}".
// Parentheses, slashes, blanks and "=" need no quoting.
TEST(ODBCConnectionString, QuotesOnlyValuesThatWouldEndOrOpenABrace) {
    const struct {
        const char* value;
        const char* written;
    } cases[] = {
        {"plain", "plain"},
        {"/data/sales (copy).db", "/data/sales (copy).db"},
        {"a;b", "{a;b}"},
        {"{x}", "{{x}}}"},
        {"a;}b", "{a;}}b}"},
        {"x=y", "x=y"},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteODBCValue(c.value), c.written) << c.value;
}

TEST(ODBCConnectionString, SplitsAsTheDriverManagerReadsIt) {
    // Blanks around a key or an unquoted value are dropped, so " DSN=a " gives DSN and a. Inside
    // braces ";" is plain text and "}}" stands for one "}", so "{x;}}y}" reads as "x;}y". The
    // empty piece between ";;" adds no attribute, while "junk", having no "=", becomes a key with
    // an empty value: four in all.
    const std::vector<TqsODBCAttribute> attributes = SplitODBCConnectionString(" DSN=a ;PWD={x;}}y};;UID=u;junk");
    // Stops the test on a wrong count, since the lines below index the vector without a check.
    ASSERT_EQ(attributes.size(), 4u);
    EXPECT_EQ(attributes[0].key, "DSN");
    EXPECT_EQ(attributes[0].value, "a");
    EXPECT_EQ(attributes[1].key, "PWD");
    EXPECT_EQ(attributes[1].value, "x;}y");
    EXPECT_EQ(attributes[2].value, "u");
    EXPECT_EQ(attributes[3].key, "junk");
    EXPECT_EQ(attributes[3].value, "");
}

// Properties -> connection string -> the trace line of the ADO driver.
TEST(ODBCConnectionString, ADOPropertiesMakeTheStringAndTheTraceMasksThePassword) {
    // Values are trimmed and those left empty add no attribute, so a password of three blanks
    // writes no PWD at all. The extra attributes go last and unquoted, as they are attributes
    // already.
    const struct {
        std::vector<std::pair<std::string, std::string>> properties;
        const char* connectionString;
        const char* trace;
    } cases[] = {
        {{{"Provider", " SQLite3 "}, {"Data Source", ""}, {"Extra Params", " Database=/d/x.db "}},
         "DRIVER=SQLite3;Database=/d/x.db", "ConnectionString: DRIVER=SQLite3;Database=/d/x.db"},
        {{{"Data Source", "Sales"}, {"User ID", "ann"}, {"Password", "s3cret"}},
         "DSN=Sales;UID=ann;PWD=s3cret", "ConnectionString: DSN=Sales;UID=ann;PWD=********"},
        // A password holding ";" adds no attribute of its own.
        {{{"Data Source", "Sales"}, {"Password", "x;DSN=Other"}},
         "DSN=Sales;PWD={x;DSN=Other}", "ConnectionString: DSN=Sales;PWD=********"},
        {{{"Password", "{a}b"}}, "PWD={{a}}b}", "ConnectionString: PWD=********"},
        // A password in the extra attributes is masked too.
        {{{"Data Source", "S"}, {"Extra Params", "pwd=hidden;Timeout=5"}},
         "DSN=S;pwd=hidden;Timeout=5", "ConnectionString: DSN=S;pwd=********;Timeout=5"},
        {{{"Password", "   "}, {"User ID", ""}}, "", "ConnectionString: "},
    };
    for (const auto& c : cases) {
        const IntfPtr<IQ4XTypedProperties> properties = DriverProperties(c.properties);
        EXPECT_EQ(TqsQ4RDBDriver_ADO::ConnectionString(properties.get()), c.connectionString);
        RecordingTracepane trace;
        const IntfPtr<IqsQ4RDBDriver> driver(new TqsQ4RDBDriver_ADO(
            trace.tracepane.get(),
            [](const std::string&, TqsCatalogNameArguments) -> std::unique_ptr<TqsDatabaseCatalog> {
                // Opening always fails, so ReadSchema gets as far as the trace line and needs no
                // real data source.
                throw Exception("no database here");
            },
            [] { return std::vector<std::string>{"SQLite3"}; }));
        // The stale text shows that a failed read empties its output instead of leaving the
        // caller's old value.
        std::string error, text = "stale";
        EXPECT_FALSE(driver->ReadSchema(0, properties.get(), false, error, text));
        EXPECT_EQ(error, "no database here");
        EXPECT_EQ(text, "");
        // Comparing the whole list also proves that nothing else was traced, where an unmasked
        // password could show up.
        EXPECT_EQ(trace.Lines(), std::vector<std::string>{c.trace});
    }
}

TEST(ODBCConnectionString, ErrorTextsLoseEverySecretTheyEcho) {
    // Two secrets reach the driver: the trimmed password "p;w}" and the one in the extra
    // attributes, whose key is spelled PASSWORD instead of PWD.
    const IntfPtr<IQ4XTypedProperties> properties =
        DriverProperties({{"Data Source", "S"}, {"Password", " p;w} "}, {"Extra Params", "PASSWORD=other"}});
    RecordingTracepane trace;
    const IntfPtr<IqsQ4RDBDriver> driver(new TqsQ4RDBDriver_ADO(
        trace.tracepane.get(),
        [](const std::string& connectionString, TqsCatalogNameArguments) -> std::unique_ptr<TqsDatabaseCatalog> {
            // The text echoes the secrets in both forms: quoted within the connection string, as
            // "{p;w}}}", and bare in the parentheses. Masking only the bare form would leave
            // "{********}}" behind.
            throw Exception("Could not connect with '" + connectionString + "' (p;w} other)");
        }));
    std::string error, text;
    EXPECT_FALSE(driver->ReadSchema(0, properties.get(), false, error, text));
    EXPECT_EQ(error, "Could not connect with 'DSN=S;PWD=********;PASSWORD=********' (******** ********)");
}

TEST(ODBCConnectionString, AMaskThatHoldsTheSecretEndsTheScrubbing) {
    // The mask itself contains the secret "*". Searching again from the start of an inserted mask
    // would find it forever, so one star must give exactly one mask of eight.
    EXPECT_EQ(ScrubSecrets("a*b", {"*"}), "a********b");
    // An empty secret would match at every position and has to be passed over.
    EXPECT_EQ(ScrubSecrets("nothing to hide", {"", "zz"}), "nothing to hide");
}

}  // namespace
}  // namespace vessaro
