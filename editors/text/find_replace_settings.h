#pragma once
// What every find and replace window of the run shares: the find and
// replace histories, the option flags, and the last search (text and flags)
// that Find next repeats.

#include <string>
#include <vector>

namespace vessaro {

struct TqsFindReplaceDialogSettings {
    std::vector<std::string> findHistory;
    std::vector<std::string> replaceHistory;
    int flags = 0;
    std::string lastSearchText;
    int lastSearchFlags = 0;
};

// The one instance of the process.
TqsFindReplaceDialogSettings& FindReplaceSettings();

// Puts the text at the top of the history when it is not in it yet.
void AddToHistory(std::vector<std::string>& history, const std::string& text);

}  // namespace vessaro
