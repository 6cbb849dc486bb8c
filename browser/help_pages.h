#pragma once
// Help jumps without a WinHelp viewer: every HTML output names a topic's
// page after its context string ("IDH_Class_TFoo" + ".htm"), so a jump
// opens that page from beside the database, html/<id>.htm (plain HTML
// output) before <id>.htm, names matched ignoring case, with the desktop's
// document opener. An HTML Help output keeps its pages only in its help
// file (<database>.chm), so the file's pages are unpacked into the user's
// cache and the page opened there; a WinHelp output's jump can only name
// the topic's RTF file. Ids
// come from a file that may be hostile: one holding a path separator, a NUL
// or ".." opens nothing, and only files that lie in the database's folder
// or its html folder are used.

#include <cstdint>
#include <functional>
#include <string>

#include "browser/help_file_reader.h"
#include "foundation/host/help_displayer.h"

namespace vessaro {

// The context of a JumpID macro (JumpID(">main","<id>") or
// JumpID("","<id>")); empty when the macro is none.
std::string TopicOfJumpMacro(const std::string& macro);
// An id that names a file of the folder it is looked for in.
bool IsSafeTopicId(const std::string& id);
// The page of the topic beside the database (its folder's html folder
// first); empty when there is none or the id is not safe.
std::string FindHelpPage(const std::string& databaseFile, const std::string& id);
// "There is no help page for <id> beside <database file name>. Build a
// plain HTML output of the project to jump to its topics."
std::string NoHelpPageText(const std::string& id, const std::string& databaseFile);

// Where a jump to a topic leads: the page to open, or why there is none;
// neither when the user stopped the reading of the help file.
struct THelpTopicPlace {
    std::string page;
    std::string problem;
};
// The page of the topic for the output the database belongs to: a page
// beside it (FindHelpPage); else, with the help file <database name>.chm
// beside it, the page among that file's pages unpacked into pageCache
// (UnpackHelpFilePages, within limits, asking wait) or "The page <id>.htm
// could not be read out of <help file name>: <reason>."; else, with the
// help project <database name>.hpj beside it, the no-viewer text naming
// the topic's RTF file; else NoHelpPageText. Names match ignoring case.
THelpTopicPlace PlaceHelpTopic(const std::string& databaseFile, const std::string& id, const std::string& pageCache,
                               const THelpFileReaderLimits& limits = {}, IHelpFileReaderWait* wait = nullptr);
// Where pages read out of help files go: "help-pages" in the user's cache
// directory.
std::string HelpPageCache();

// The browser's WinHelp target: opening the file does nothing, a JumpID
// macro opens the topic's page or shows why there is none.
class TBrowserHelpPageTarget final : public IqsWinHelpTarget {
public:
    // The database the help file belongs to (the help file is the database
    // with ".HLP"); empty: the help file's name stands for it.
    void SetDatabaseFile(const std::string& databaseFile) { databaseFile_ = databaseFile; }

    // How a page is opened; the desktop's document opener
    // (ExecuteShellCommand) unless set.
    void SetPageOpener(std::function<void(const std::string& page)> opener) { opener_ = std::move(opener); }
    // Where pages read out of help files go; HelpPageCache() unless set.
    void SetPageCache(const std::string& folder) { pageCache_ = folder; }
    // The help file reader and its limits.
    void SetReaderLimits(const THelpFileReaderLimits& limits) { limits_ = limits; }
    // Who waits while the reader runs (the window with its Cancel); none
    // unless set.
    void SetReaderWait(IHelpFileReaderWait* wait) { wait_ = wait; }

    bool WinHelp(std::uintptr_t ownerWindow, const std::string& helpFile, std::uint16_t command, std::uintptr_t data,
                 const std::string& macro) override;

private:
    std::string databaseFile_;
    std::string pageCache_;
    THelpFileReaderLimits limits_;
    IHelpFileReaderWait* wait_ = nullptr;
    std::function<void(const std::string&)> opener_;
};

}  // namespace vessaro
