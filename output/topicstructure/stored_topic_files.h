#pragma once
// The topic files' own structures kept between builds in the output's cache
// folder: a build whose last build's outputs stand reads the structure of a
// topic file that is as it was from here instead of parsing the file again.
//
// Text form (one item a line, fields separated by tabs, the name last):
//   VessaroTopicStructures 1
//   file <tab> <size> <tab> <modified ns> <tab> <device> <tab> <inode> <tab> <topic file>
//   the file's structure as TQ4RTOC_TopicFile::StoredForm gives it
//   (topic_file_stored_form.cpp), up to the next file line.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/markup/markup_file_version.h"

namespace vessaro {

struct StoredTopicFile {
    MarkupFileVersion version;  // the file as its structure was read
    std::string_view form;      // in text
    // What form views: the stored text it was read from (shared by every
    // file read from it, so that no form is copied), or a copy of its own.
    std::shared_ptr<const std::string> text = nullptr;
};

// A file's form in a copy of its own.
StoredTopicFile StoredTopicFileOf(const MarkupFileVersion& version, std::string form);

// By the topic file's full name.
using StoredTopicFiles = std::unordered_map<std::string, StoredTopicFile>;

// The files in the order given. A file whose name holds a tab or a line
// break is left out.
std::string StoredTopicFilesText(const std::vector<std::pair<std::string, StoredTopicFile>>& files);
// The files of the text (their forms not checked: a form that does not read
// back is the file's alone); nothing when the text is not a stored text.
std::optional<StoredTopicFiles> ParseStoredTopicFiles(std::string_view text);
// The same, keeping the text itself: the forms view it.
std::optional<StoredTopicFiles> ParseStoredTopicFilesKeepingText(std::string text);

}  // namespace vessaro
