/*
 * Gives a test cache tables of its own by changing two environment variables for the length of
 * that test. SetUp saves the old value of each variable in an optional and points it at the
 * scratch directory; TearDown puts both back before the base fixture is torn down. The table
 * objects are members, so they are built before SetUp runs and are destroyed after TearDown.
 */
#pragma once
// Cache tables of one test: the user's XDG cache and data directories point
// at a scratch directory, with the program's providers over tables of the
// test's own.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/tests/property_fixture.h"
#include "sourceanalysis/cache/cache_table_providers.h"

namespace vessaro::testing_support {

class CacheTablesFixture : public PropertySystemFixture {
protected:
    void SetUp() override {
        PropertySystemFixture::SetUp();
        Redirect("XDG_CACHE_HOME", savedCache_);
        Redirect("XDG_DATA_HOME", savedData_);
    }
    void TearDown() override {
        Restore("XDG_CACHE_HOME", savedCache_);
        Restore("XDG_DATA_HOME", savedData_);
        PropertySystemFixture::TearDown();
    }

    std::string CacheDir() const { return home_.Path() + "/vessaro/GlobalCache"; }
    std::string LibrariesDir() const { return home_.Path() + "/vessaro/ExternalLibraries"; }

    // A source file below the scratch directory, dated at the second given.
    std::string WriteSource(const std::string& relativeName, const std::string& text, std::int64_t seconds) {
        const std::filesystem::path path = home_.Path() + "/src/" + relativeName;
        std::filesystem::create_directories(path.parent_path());
        home_.Write("src/" + relativeName, text);
        SetFileSeconds(path.string(), seconds);
        return path.string();
    }
    static void SetFileSeconds(const std::string& fileName, std::int64_t seconds, long nanoseconds = 0) {
        const timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                                   {static_cast<time_t>(seconds), nanoseconds}};
        // The same time is set for access and modification. A failed assertion leaves only this
        // function, so WriteSource still goes on to return the path.
        ASSERT_EQ(::utimensat(AT_FDCWD, fileName.c_str(), times, 0), 0) << fileName;
    }

    ScratchDirectory home_;
    TdmCacheTables tables_;
    // Built from tables_, so it must stay declared after it. Members are destroyed in reverse
    // order, which releases this reference before the tables go.
    IntfPtr<TqsDatasetProviderList> providers_ = CreateDatasetProviderList(tables_);

private:
    void Redirect(const char* name, std::optional<std::string>& saved) {
        // The value is copied at once because setenv may invalidate the pointer from getenv. A
        // variable that was not set leaves saved empty, and Restore then unsets it.
        if (const char* old = std::getenv(name)) saved = old;
        setenv(name, home_.Path().c_str(), 1);
    }
    static void Restore(const char* name, const std::optional<std::string>& saved) {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> savedCache_;
    std::optional<std::string> savedData_;
};

}  // namespace vessaro::testing_support
