#pragma once
// The record of the last clean build of a project: which outputs were built
// at which depth from which own inputs, and the stamp of every file and
// directory the build read, looked into or wrote. A build whose record still
// holds has nothing to do.
//
// Text form (one item a line, fields separated by tabs, the path last; a
// backslash, tab, LF or CR in a text field written "\\", "\t", "\n", "\r"):
//   VessaroBuildRecord 2
//   project <tab> <project file>
//   depth <tab> <depth>
//   output <tab> <name>                        (in build order)
//   input <tab> <path>                         (the build's own inputs, in order)
//   error <tab> <text>                         (each error the build reported)
//   setting <tab> <key> <tab> <name> <tab> <value>  (each setting the build read)
//   in|out <tab> file|directory|missing <tab> <size> <tab> <mtime ns> <tab> <path>
// Records of the form before ("VessaroBuildRecord 1", no escapes and no tab
// or line break in a field) still read.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "project/uptodate/file_stamp.h"

namespace vessaro {

struct BuildRecordEntry {
    bool output = false;  // written by the build, else read or looked into
    FileStamp stamp;
    std::string path;
    bool operator==(const BuildRecordEntry&) const = default;
};

// What a build was asked to do; a record serves only the same request.
struct BuildRequest {
    std::string project;
    std::vector<std::string> outputs;
    int depth = 0;
    // The files and package folders the build reads besides what it finds
    // itself (the project file, the settings, the program, the resource
    // packages given): another set is another build.
    std::vector<std::string> inputs;
    bool operator==(const BuildRequest&) const = default;
};

// A value of the per-user registry the build read, as it read it ("" for
// none): the settings count by value, not by the file that holds them.
struct BuildSetting {
    std::string key;
    std::string name;
    std::string value;
    bool operator==(const BuildSetting&) const = default;
};

struct BuildRecord {
    BuildRequest request;
    std::vector<BuildRecordEntry> entries;
    // The errors the build reported (units it could not read, say): a build
    // that is skipped reports them again, so it ends as the full one did.
    std::vector<std::string> errors;
    std::vector<BuildSetting> settings;
    // The warnings it gave, which a skipped build gives again.
    std::vector<std::string> warnings;
};

// The record as text; nothing when an entry has no path.
std::optional<std::string> BuildRecordText(const BuildRecord& record);
// The record of the text; nothing when the text is not one.
std::optional<BuildRecord> ParseBuildRecord(const std::string& text);

// A record read in place, for the check before a build: no string per
// entry, each path a piece of the text it was read from (or, for a path
// written with an escape, of the view's own copy of it). Moved, never
// copied: a move keeps those copies where the paths point.
struct BuildRecordView {
    struct Entry {
        bool output = false;
        FileStamp stamp;
        std::string_view path;
    };
    BuildRecordView() = default;
    BuildRecordView(BuildRecordView&&) = default;
    BuildRecordView& operator=(BuildRecordView&&) = default;
    BuildRequest request;
    std::vector<Entry> entries;
    std::vector<std::string_view> errors;
    std::vector<BuildSetting> settings;
    std::vector<std::string_view> warnings;
    // The fields that held an escape, read back.
    std::deque<std::string> decoded;
    BuildRecord ToRecord() const;
};
// The text of a record whose paths and messages are views.
std::optional<std::string> BuildRecordText(const BuildRecordView& record);
// False when an entry has no path: the record then has no text.
bool EveryEntryHasAPath(const BuildRecordView& record);
// The same text handed to write in pieces of some 256 KiB, in order, so that
// the text of some ten thousand entries never stands whole. Every entry
// must have a path (EveryEntryHasAPath).
void WriteBuildRecordText(const BuildRecordView& record, const std::function<void(std::string_view)>& write);
// Reads the record of the text, which must outlive the view. Nothing when
// the text is no record.
std::optional<BuildRecordView> ParseBuildRecordView(std::string_view text);
// The text of the record read from it (ParseBuildRecordView) with the
// entries of the paths given taking the stamps given, every other line as
// it stands; nothing when a path is not an entry's, or an entry of them was
// read back from an escape.
std::optional<std::string> RestampedRecordText(std::string_view text, const BuildRecordView& record,
                                               const std::unordered_map<std::string, FileStamp>& stamps);

// How a record stands against the files now: every entry is stat'ed (by a
// few threads at once for a large record) until a difference that is not
// content.
enum class RecordCheck {
    Holds,
    // Only inputs read for their content changed (IsContentInputName in
    // build_file_log.h), and folders holding one of them; every output
    // stands.
    OnlyContentChanged,
    Changed,
};
// The entries a check looks at. Checked apart, the inputs answer as the
// whole record would with every output standing, and the outputs Holds or
// Changed.
enum class RecordEntries { All, Inputs, Outputs };
// stamps, when given, receives each entry's stamp now (by the entries'
// index; those not looked at, or not reached after a change that is not
// content, stay missing).
// unitInputsChanged, when given, receives the files that changed that the
// units are made of (IsUnitInputName), in the record's order, when only
// content changed.
// True when every setting the record holds reads as recorded now.
bool SettingsStillHold(const std::vector<BuildSetting>& settings);

RecordCheck CheckBuildRecord(const BuildRecordView& record, RecordEntries which = RecordEntries::All,
                             std::vector<FileStamp>* stamps = nullptr,
                             std::vector<std::string>* unitInputsChanged = nullptr);

}  // namespace vessaro
