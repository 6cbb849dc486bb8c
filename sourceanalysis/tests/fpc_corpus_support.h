#pragma once
// The Free Pascal sources (Debian package fpc-source-3.2.2) as a corpus of
// real Pascal for robustness tests. VESSARO_FPC_SOURCE overrides the
// directory; VESSARO_FPC_SAMPLE=N takes every Nth file in name order: by
// default every 5th, 1 takes all of them.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/string_list.h"

namespace vessaro::fpc_corpus {

inline std::string CorpusDirectory() {
    const char* overridden = std::getenv("VESSARO_FPC_SOURCE");
    return overridden && *overridden ? overridden : "/usr/share/fpcsrc/3.2.2";
}

inline size_t SampleStep() {
    const char* step = std::getenv("VESSARO_FPC_SAMPLE");
    const long value = step ? std::strtol(step, nullptr, 10) : 0;
    return value > 0 ? static_cast<size_t>(value) : 5;
}

// The files below root whose extension (any case) is one of extensions,
// in name order.
inline std::vector<std::string> FilesWithExtensions(const std::string& root,
                                                    const std::vector<std::string>& extensions) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string extension = LowerCase(it->path().extension().string());
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::vector<std::string> PascalFiles(const std::string& root) {
    return FilesWithExtensions(root, {".pas", ".pp", ".inc", ".lpr", ".dpr"});
}

// Whether text holds the directive {$mode delphi}: any letter case, white
// space (at least one character of it) between the two words and any before
// the brace. A plain scan: a regular expression over each whole file costs
// the corpus test many seconds under the sanitizers.
inline bool HasDelphiModeDirective(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    const auto skipSpace = [&](size_t at) {
        while (at < text.size() && isSpace(text[at])) ++at;
        return at;
    };
    const auto wordAt = [&](size_t at, std::string_view word) { return SameText(text.substr(at, word.size()), word); };
    for (size_t brace = text.find("{$"); brace != std::string_view::npos; brace = text.find("{$", brace + 1)) {
        size_t at = brace + 2;
        if (!wordAt(at, "mode")) continue;
        at += 4;
        const size_t afterMode = at;
        at = skipSpace(at);
        if (at == afterMode || !wordAt(at, "delphi")) continue;
        at = skipSpace(at + 6);
        if (at < text.size() && text[at] == '}') return true;
    }
    return false;
}

// The symbols the corpus is read with.
inline void AddCorpusDefines(TStringList& defines) {
    for (const char* symbol : {"FPC", "UNIX", "LINUX", "CPU64", "CPUX86_64", "ENDIAN_LITTLE"}) defines.Add(symbol);
}

}  // namespace vessaro::fpc_corpus
