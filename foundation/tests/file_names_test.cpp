// '\' is read as a separator like '/'; results that add a separator use '/'.
#include "foundation/files/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

// The extension is sought after the last separator only, so the dot in "a.d/b" belongs to the
// directory and the result is empty. The last dot decides: "file.name.txt" keeps "file.name" as
// its name.
TEST(FileNames, PartsOfAName) {
    EXPECT_EQ(ExtractFileNameOnly("C:\\dir\\file.name.txt"), "file.name");
    EXPECT_EQ(ExtractFileNameOnly("/d.x/file"), "file");
    EXPECT_EQ(ExtractFileExtWithoutDot("a/b.txt"), "txt");
    EXPECT_EQ(ExtractFileExtWithoutDot("a.d\\b"), "");
    EXPECT_EQ(ExtractFileExtOnly("b.tar.gz"), "gz");
    EXPECT_EQ(ExtractFileExt("a.d/b"), "");
    EXPECT_EQ(ExtractFileExt("a/b.htm"), ".htm");
    // With no extension to replace, the new one is appended and the dot in "a.d" is left alone. An
    // empty extension, as in the next check, strips the old one together with its dot.
    EXPECT_EQ(ChangeFileExt("a.d/b", ".x"), "a.d/b.x");
    EXPECT_EQ(ChangeFileExt("a\\b.htm", ""), "a\\b");
    EXPECT_EQ(ExtractFilePath("a\\b/c.txt"), "a\\b/");
    EXPECT_EQ(ExtractFilePath("c.txt"), "");
    EXPECT_EQ(ExtractFileName("a\\b/c.txt"), "c.txt");
    // Unlike ExtractFilePath, this drops the trailing separator, except when the directory is the
    // root: "/b.txt" must give "/", as an empty string would no longer say that the file is at the
    // root.
    EXPECT_EQ(ExtractFileDir("/a/b.txt"), "/a");
    EXPECT_EQ(ExtractFileDir("/b.txt"), "/");
}

TEST(FileNames, SplitFileName) {
    std::string directory, name, extension;
    EXPECT_TRUE(SplitFileName("C:\\dir\\file.txt", directory, name, extension));
    EXPECT_EQ(directory, "C:\\dir");
    EXPECT_EQ(name, "file");
    EXPECT_EQ(extension, "txt");
}

// A name counts as a directory's only with a separator in front of it, so "abc" and "abc\" both
// give nothing, while a trailing separator after "b" makes no difference.
TEST(FileNames, ExtractLastDirName) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\a\\b\\", "b"}, {"/a/b", "b"}, {"/a/b/", "b"}, {"abc", ""}, {"abc\\", ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(ExtractLastDirName(path), expected) << path;
}

// A trailing separator of either kind is kept as it stands and not doubled; "/" is added only
// where there is none, which turns an empty string into "/".
TEST(FileNames, TrailingSeparators) {
    EXPECT_EQ(AddTrailingBackslash(""), "/");
    EXPECT_EQ(AddTrailingBackslash("a"), "a/");
    EXPECT_EQ(AddTrailingBackslash("a\\"), "a\\");
    EXPECT_EQ(AddTrailingBackslash("a/"), "a/");
    EXPECT_EQ(RemoveTrailingBackslash("a\\"), "a");
    EXPECT_EQ(RemoveTrailingBackslash("a/"), "a");
    EXPECT_EQ(RemoveTrailingBackslash("a"), "a");
    EXPECT_EQ(IncludeBackslashAndJoin("a", "b"), "a/b");
    EXPECT_EQ(IncludeBackslashAndJoin("a\\", "b"), "a\\b");
}

TEST(FileNames, JoinPath) {
    // No drive letters: "C" and "C:" are ordinary directory names.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"C", "file", "C/file"},
        {"C:", "\\file", "C:/file"},
        {"", "\\file", "\\file"},
        {"dir", "", "dir"},
        {"/a/", "/b", "/a/b"},
        {"a\\", "b", "a\\b"},
        {"/a", "b/c", "/a/b/c"},
    };
    // Separators that meet are reduced to one: "/a/" and "/b" give "/a/b". An empty side returns
    // the other unchanged, so "" with "\file" keeps its backslash.
    for (const auto& [directory, name, expected] : cases)
        EXPECT_EQ(JoinPath(directory, name), expected) << directory << " + " << name;
}

TEST(FileNames, AbbreviatePath) {
    const std::tuple<std::string, bool, bool, std::string> cases[] = {
        {"C:\\a\\b\\c\\file.txt", true, true, "C:/.../c/file.txt"},
        {"C:\\a\\b\\c\\file.txt", false, false, ".../file.txt"},
        {"C:\\a\\b\\c\\file.txt", true, false, "C:/.../file.txt"},
        {"C:\\a\\b\\c\\file.txt", false, true, ".../c/file.txt"},
        {"/home/a/b/file.txt", true, true, "/.../b/file.txt"},
        {"C:\\file.txt", true, true, "C:/.../file.txt"},
        {"file.txt", true, true, "file.txt"},
    };
    // The first part is not repeated when it is also the last directory: "C:\file.txt" with both
    // flags gives "C:/.../file.txt", with the dots there although nothing was left out.
    for (const auto& [path, keepFirst, keepLast, expected] : cases)
        EXPECT_EQ(AbbreviatePath(path, keepFirst, keepLast), expected) << path << keepFirst << keepLast;
}

TEST(FileNames, IsDirectory) {
    const testing_support::ScratchDirectory scratch;
    const std::string temp = scratch.Path();
    EXPECT_TRUE(IsDirectory(temp));
    EXPECT_TRUE(IsDirectory(NativePath(temp) + "\\"));
    std::string backslashed = temp;
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    EXPECT_TRUE(IsDirectory(backslashed));
    EXPECT_FALSE(IsDirectory(temp + "/vessaro-surely-missing-entry"));
    EXPECT_FALSE(IsDirectory(""));
}

// The path is worked out from its text. A ".." at the root stays there, so three of them from
// "/base/dir" end at "/z"; an absolute name ignores the directory, and a trailing separator
// survives as "/".
TEST(FileNames, ExpandFileNameRelativeTo) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"/base/dir", "sub/../x.txt", "/base/dir/x.txt"},
        {"/base/dir", "/abs//y", "/abs/y"},
        {"/base/dir", "..\\..\\..\\z", "/z"},
        {"\\base\\dir\\", ".\\a\\", "/base/dir/a/"},
        {"/base/./dir/..", "", "/base"},
        {"/", "..", "/"},
    };
    for (const auto& [directory, name, expected] : cases)
        EXPECT_EQ(ExpandFileNameRelativeTo(directory, name), expected) << directory << " + " << name;
}

TEST(FileNames, ExpandFileNameRelativeToARelativeDirectoryStartsAtTheCurrentOne) {
    const std::filesystem::path current = std::filesystem::current_path();
    EXPECT_EQ(ExpandFileNameRelativeTo("rel", "f.txt"), (current / "rel" / "f.txt").lexically_normal().string());
    EXPECT_EQ(ExpandFileNameRelativeTo("", "..\\f.txt"), (current / ".." / "f.txt").lexically_normal().string());
}

}  // namespace
}  // namespace vessaro
