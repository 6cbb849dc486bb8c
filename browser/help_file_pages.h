#pragma once
// The pages of a compiled HTML Help file: the HTML Help output keeps no pages
// beside its help file (the compiler's input is removed after the compile),
// so a jump unpacks the file's pages, stylesheet and pictures once into a
// folder of the user's cache, where its links lead on, and opens the page
// there. The folder is kept while the help file keeps its size and time.

#include <string>

#include "browser/help_file_reader.h"

namespace vessaro {

// The largest help file whose pages are unpacked, and the most its files
// may hold together unpacked.
inline constexpr std::uint64_t kMaxHelpFileSize = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kMaxHelpFilePagesSize = std::uint64_t{2} << 30;

// The name of the help file's folder in the cache: the file's name without
// its extension, every character but letters, digits, "-" and "_" turned
// into "_", then "-" and a hash of the file's full path (so two projects'
// SampleLib.chm keep apart). Never "." or "..", never a path.
std::string HelpFilePagesFolderName(const std::string& helpFile);

// Where the pages of a help file were unpacked, or why they were not.
struct THelpFilePages {
    // The folder holding the help file's files as the file names them.
    std::string folder;
    // Why there is none (a reason, to follow "could not be read out of
    // <file>: "); empty with the folder, or when cancelled.
    std::string problem;
    bool cancelled = false;
};

// The pages of helpFile (a regular file) under cache, unpacked by the help
// file reader within limits unless the folder holds them for the file's
// size and time already. The cache folder and the help file's folder in it
// must not be symbolic links; the help file must name no file outside its
// folder. Pages lose the HTML Help objects a web browser cannot show
// (WithoutHelpObjects).
THelpFilePages UnpackHelpFilePages(const std::string& helpFile, const std::string& cache,
                                   const THelpFileReaderLimits& limits, IHelpFileReaderWait* wait);

}  // namespace vessaro
