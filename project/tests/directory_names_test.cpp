/*
 * Checks directory names, their factory and the path lookup of a build against a real scratch
 * directory that holds one subdirectory and one file. The name objects keep the text they were
 * given and look at the disk when asked whether they exist. In a build, lookups go through a
 * listing cache that is current for as long as its scope lives, and a directory made meanwhile is
 * reported to it through NoteBuildFile.
 */
#include "project/directory_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/build_file_log.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

namespace fs = std::filesystem;

class DirectoryNames : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scratch_.File("Sub Dir"));
        scratch_.Write("unit1.pas", "unit Unit1;");
        root_ = scratch_.Path();
    }

    testing_support::ScratchDirectory scratch_;
    std::string root_;
};

TEST_F(DirectoryNames, ExistsOnlyForAnExistingDirectory) {
    struct Case {
        std::string path;
        bool exists;
    };
    // Backslashes and a trailing separator are accepted. A regular file does not count as a
    // directory, nor does an empty path.
    const Case cases[] = {
        {root_, true},
        {root_ + "/Sub Dir", true},
        {root_ + "\\Sub Dir\\", true},  // stored on Windows
        {root_ + "/unit1.pas", false},
        {root_ + "/missing", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TQ4RDirectoryName(c.path).Exists(), c.exists) << c.path;
}

TEST_F(DirectoryNames, SetNameFiresOnlyWhenTheTextChanges) {
    IntfPtr<IQ4XDirectoryName> name(new TQ4RDirectoryName("src"));
    std::vector<IInterface*> senders;
    name->SetOnChange([&](IInterface* sender) { senders.push_back(sender); });

    // Setting the text it already has is no change and stays silent.
    name->SetName("src");
    EXPECT_TRUE(senders.empty());
    name->SetName("Source");
    ASSERT_EQ(senders.size(), 1u);
    // Compared by object identity, as the sender may be a different interface pointer to the same
    // object.
    EXPECT_TRUE(SameInterfaceObject(senders[0], name.get()));
    EXPECT_EQ(name->GetName(), "Source");
    EXPECT_EQ(name->GetPath(), "Source");
}

TEST_F(DirectoryNames, CapitalizedPathCapitalizesEveryBlankSeparatedWord) {
    // Only blanks part words: "/home/user/my" is one word starting with a slash and stays as it
    // is, and "FILES\\delphi" becomes "Files\\delphi". The literal is split before COLE because C
    // would otherwise be read as another hex digit.
    const std::pair<std::string, std::string> cases[] = {
        {"/home/user/my PROJECT dir", "/home/user/my Project Dir"},
        {"source FILES\\delphi", "Source Files\\delphi"},
        {"\xE9t\xC9  \xC9" "COLE", "\xC9t\xE9  \xC9" "cole"},  // Windows-1252 letters
        {"", ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(TQ4RDirectoryName(path).GetCapitalizedPath(), expected);
}

TEST_F(DirectoryNames, FactoryMakesFileAndDirectoryNames) {
    IntfPtr<IQ4XFileAndDirectoryNameFactory> factory(new TQ4RFileAndDirectoryNameFactory);

    IntfPtr<IQ4XFilename> file = factory->CreateFilename(root_ + "/unit1.pas");
    IntfPtr<IQ4XDirectoryName> directory = factory->CreateDirectoryName(root_);
    EXPECT_EQ(file->GetName(), root_ + "/unit1.pas");
    EXPECT_EQ(directory->GetPath(), root_);
    EXPECT_TRUE(file->Exists());
    EXPECT_TRUE(directory->Exists());

    // Each tests its own kind of entry.
    EXPECT_FALSE(factory->CreateFilename(root_)->Exists());
    EXPECT_FALSE(factory->CreateDirectoryName(root_ + "/unit1.pas")->Exists());
}

// In a build the listings answer, and a directory the build makes is seen
// in its spelling on the disk.
TEST_F(DirectoryNames, ABuildResolvesThroughItsListingsAndSeesWhatItMakes) {
    DirectoryListingCache listings;
    {
        const BuildListingsScope scope(listings);
        EXPECT_EQ(CurrentBuildListings(), &listings);
        EXPECT_EQ(ResolveProjectPath(root_, "sub dir"), root_ + "/Sub Dir");
        // Nothing of that name exists yet, so the path keeps the spelling asked for.
        EXPECT_EQ(ResolveProjectPath(root_, "Made"), root_ + "/Made");
        fs::create_directory(scratch_.File("made"));
        // The lookups above have already listed the root, so the new directory is reported to the
        // listings; the next lookup then answers with the disk's lower-case spelling.
        NoteBuildFile(BuildFileUse::Written, scratch_.File("made"));
        EXPECT_EQ(ResolveProjectPath(root_, "Made"), root_ + "/made");
    }
    // Leaving the scope ends the use of the listings.
    EXPECT_EQ(CurrentBuildListings(), nullptr);
}

}  // namespace
}  // namespace vessaro
