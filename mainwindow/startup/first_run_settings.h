#pragma once
// What the first-run settings dialog asks for: the company name and the
// WinHelp compiler, read from the settings when it opens and stored when it
// closes with OK. The first run is the one without a configured compiler,
// so a cancelled dialog, or one confirmed with an empty compiler, comes
// back at the next start.

#include <string>

namespace vessaro {

class TqsVessaroSettings;

inline constexpr const char* kFirstRunCaption = "Vessaro Settings";
inline constexpr const char* kFirstRunCompilerMissing = "Note! The above file doesn't exist!";

class FirstRunSettings {
public:
    // The compiler is the configured one, else the one of the Delphi
    // installation (empty without one).
    explicit FirstRunSettings(TqsVessaroSettings& settings);

    std::string company;
    std::string helpCompiler;

    // A compiler that is given but names no file.
    static bool CompilerMissing(const std::string& helpCompiler);
    // Whether the warning shows as the dialog opens.
    bool WarnsAtStart() const { return warnsAtStart_; }

    // OK: the company and the compiler (trimmed) are stored.
    void Accept();
    // Cancel: nothing is stored.
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

private:
    TqsVessaroSettings& settings_;
    bool warnsAtStart_ = false;
    bool cancelled_ = false;
};

}  // namespace vessaro
