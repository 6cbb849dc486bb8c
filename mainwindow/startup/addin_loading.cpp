// Loading the add-in libraries beside the program.

#include "mainwindow/startup/addin_loading.h"

#include <ostream>

#include "foundation/host/ui_host.h"
#include "foundation/logging/trace.h"
#include "framework/application/shared_library_loader.h"

namespace vessaro {

namespace {

// A problem as one line: the loader's reason follows the sentence.
std::string OneLine(const std::string& text) {
    // Splits at the first blank line: "A\n\nB\nC" becomes "A (B C)". Text without a blank line is
    // returned unchanged, single line breaks included.
    const std::string::size_type gap = text.find("\n\n");
    if (gap == std::string::npos) return text;
    std::string why = text.substr(gap + 2);
    for (char& c : why)
        if (c == '\n' || c == '\r') c = ' ';
    return text.substr(0, gap) + " (" + why + ")";
}

}  // namespace

std::vector<std::string> LoadProgramAddIns(IqsQ4XApplication& application, const std::string& programDirectory,
                                           std::ostream& announce) {
    // Static because the loader stays installed after this function returns; it also lets the
    // local struct below name it without holding a reference.
    static TSharedLibraryAddInLoader loader;
    SetAddInLibraryLoader(&loader);
    std::vector<std::string> problems;
    loader.OnLoading = [&announce](const std::string& file) {
        const std::string line = "Loading the add-in library " + file;
        TracepaneClient().WriteLine(line);
        // std::endl flushes, so the name is already out if opening the library ends the process.
        announce << line << std::endl;
    };
    // Both handlers refer to objects that live only as long as this call or its caller, so they
    // must be cleared before it returns.
    loader.OnProblem = [&problems](const std::string& text) { problems.push_back(OneLine(text)); };
    application.SetStatusText("Loading AddIns");
    UIHost().SetBusyCursor(true);
    // Cleans up in its destructor, so an exception from the loading resets everything too. Being
    // declared after problems, it is destroyed first, and OnProblem never refers to a list that is
    // gone.
    struct Done {
        IqsQ4XApplication& application;
        ~Done() {
            loader.OnLoading = nullptr;
            loader.OnProblem = nullptr;
            UIHost().SetBusyCursor(false);
            application.SetStatusText("Ready");
        }
    } done{application};
    const std::string directory = programDirectory + "/AddIns";
    application.LoadAddInsFromDirectory(directory, false, false);
    application.LoadAddInsFromDirectory(directory + "/Startup", true, true);
    return problems;
}

}  // namespace vessaro
