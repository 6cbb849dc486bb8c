// The shared settings of the find and replace windows.

#include "editors/text/find_replace_settings.h"

#include <algorithm>

namespace vessaro {

TqsFindReplaceDialogSettings& FindReplaceSettings() {
    static TqsFindReplaceDialogSettings settings;
    return settings;
}

void AddToHistory(std::vector<std::string>& history, const std::string& text) {
    if (std::find(history.begin(), history.end(), text) == history.end()) history.insert(history.begin(), text);
}

}  // namespace vessaro
