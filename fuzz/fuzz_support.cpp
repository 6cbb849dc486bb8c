/*
 * Gives the fuzz targets a process that shows no messages and keeps its files in one scratch
 * directory. PrepareProcess sets this up once, and the scratch directory is made by whichever call
 * needs it first. Inputs are split into named files or written to scratch files here, and Expect
 * runs a reader and sorts its exceptions. What counts as a defect ends in Finding, which aborts.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/markup_parser_registration.h"

namespace vessaro::fuzz {

namespace {

// Shows nothing and keeps nothing: a fuzzing run shows many messages.
class TSilentHost final : public UserInterfaceHost {
public:
    DialogResult MessageBox(DialogKind, const std::string&, DialogButtons buttons) override {
        switch (buttons) {
            case DialogButtons::Ok:
            case DialogButtons::OkCancel: return DialogResult::Ok;
            case DialogButtons::YesNo:
            case DialogButtons::YesNoCancel: return DialogResult::Yes;
        }
        // Reached only by a value outside the enumeration.
        return DialogResult::Ok;
    }
    void SetBusyCursor(bool) override {}
    void SetClipboardText(const std::string&) override {}
    void ProcessMessages() override {}
    bool RemovePendingMessage(std::uintptr_t, unsigned) override { return false; }
};

void RemoveScratchDirectory() {
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing, and an exception leaving an
    // exit handler would end the process.
    std::filesystem::remove_all(ScratchDirectory(), ignored);
}

}  // namespace

const std::string& ScratchDirectory() {
    // Kept to the very end: the exit handler that removes it runs after the
    // destructors of statics made before it was registered.
    static const std::string* const path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vessaro-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real path
        // afterwards.
        if (!::mkdtemp(pattern.data())) Finding("cannot make a scratch directory");
        auto* made = new std::string(pattern);
        std::atexit(RemoveScratchDirectory);
        return made;
    }();
    return *path;
}

void PrepareProcess() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Static, because the host is registered by address and has to outlive this lambda.
        static TSilentHost host;
        SetUIHost(&host);
        RegisterMarkupParser();
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
            const std::string directory = ScratchDirectory() + "/" + variable;
            std::filesystem::create_directories(directory);
            ::setenv(variable, directory.c_str(), 1);
        }
    });
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
    const std::string path = ScratchDirectory() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails only then.
    out.close();
    if (!out) Finding("cannot write the scratch file " + path);
    return path;
}

// With firstName "main", the input "abc\n=== d/b.txt\nhi" gives "main" holding "abc\n" and "b.txt"
// holding "hi". The newline before a marker line belongs to the file above it.
TNamedFiles SplitNamedFiles(std::string_view input, const std::string& firstName) {
    TNamedFiles files;
    std::string name = firstName;
    std::size_t start = 0;
    bool first = true;
    const auto add = [&](std::size_t end) {
        // Only an empty first file is dropped; a later file with a name and no bytes is kept.
        const bool emptyFirst = first && end == start;
        first = false;
        if (!name.empty() && !emptyFirst) files.emplace_back(name, std::string(input.substr(start, end - start)));
    };
    for (std::size_t line = 0; line < input.size();) {
        std::size_t end = input.find('\n', line);
        if (end == std::string_view::npos) end = input.size();
        if (input.substr(line, 4) == "=== ") {
            add(line);
            std::string_view header = input.substr(line + 4, end - line - 4);
            if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
            const std::size_t slash = header.find_last_of("/\\");
            name = std::string(slash == std::string_view::npos ? header : header.substr(slash + 1));
            // Names a file system cannot hold are skipped with their file.
            if (name == "." || name == ".." || name.find('\0') != std::string::npos || name.size() > 200) name.clear();
            // The contents begin after the header's newline, or at the end of the input if the
            // header is its last line.
            start = end < input.size() ? end + 1 : end;
        }
        // Without a final newline this goes one past the size, which ends the loop.
        line = end + 1;
    }
    add(input.size());
    return files;
}

// The two specific handlers must stand before the general one, as the first that matches is taken.
void Expect(const std::function<void()>& read) {
    try {
        read();
    } catch (const EAssertionFailed& e) {
        Finding("assertion failed: " + e.Message());
    } catch (const EListError& e) {
        Finding("list bounds error: " + e.Message());
    } catch (const Exception&) {
        // The reader refused the input with a message.
    }
}

void Finding(const std::string& text) {
    std::fprintf(stderr, "FINDING: %s\n", text.c_str());
    std::fflush(stderr);
    // An abort runs no exit handlers, so the scratch directory stays behind after a finding.
    std::abort();
}

// Counts each '<', those of end tags and comments included. A limit of 800 lets 800 through and
// stops at the 801st.
bool TooManyTagOpeners(std::string_view text, std::size_t maxOpeners) {
    std::size_t count = 0;
    for (char c : text)
        if (c == '<' && ++count > maxOpeners) return true;
    return false;
}

}  // namespace vessaro::fuzz
