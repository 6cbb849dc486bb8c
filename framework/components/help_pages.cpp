// Writing and opening the page of one item's help.

#include "framework/components/help_pages.h"

#include <filesystem>

#include "foundation/files/file_io.h"
#include "foundation/files/processes.h"
#include "framework/components/program_directories.h"

namespace vessaro {

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A file name from any text: what is not a letter, digit, "-" or "_" becomes "_".
std::string FileStem(const std::string& name) {
    std::string stem;
    for (const char c : name) {
        // Only ASCII letters and digits pass, and the test runs byte by byte, so a two-byte UTF-8
        // letter becomes "__". The name "Element <P>" gives "Element__P_".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_';
        stem += plain ? c : '_';
    }
    // Without this an empty name would give a file called just ".html".
    return stem.empty() ? std::string("help") : stem;
}

}  // namespace

std::string HelpItemHtml(const THelpItem& item, const std::string& manualPath) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Escaped(item.title) +
                       "</title></head>\n<body>\n<h1>" + Escaped(item.title) + "</h1>\n";
    if (!item.summary.empty()) html += "<p>" + Escaped(item.summary) + "</p>\n";
    if (!item.description.empty()) html += "<p>" + Escaped(item.description) + "</p>\n";
    if (item.summary.empty() && item.description.empty()) html += "<p>No description is given.</p>\n";
    if (!item.rows.empty()) {
        html += "<table>\n";
        for (const auto& [name, text] : item.rows)
            html += "<tr><td><b>" + Escaped(name) + "</b></td><td>" + Escaped(text) + "</td></tr>\n";
        html += "</table>\n";
    }
    if (!manualPath.empty())
        html += "<p><a href=\"file://" + Escaped(manualPath) + "\">More in the manual</a></p>\n";
    return html + "</body></html>\n";
}

std::string OpenHelpItemPage(const std::string& name, const THelpItem& item) {
    const std::string directory = UserCacheDirectory() + "help";
    // Existing directories are left as they are. A failure raises here, before anything is written
    // or opened.
    std::filesystem::create_directories(directory);
    const std::string file = directory + "/" + FileStem(name) + ".html";
    std::string manual;
    if (!item.manualPage.empty()) {
        try {
            // ProgramDirectory raises when the program file can't be found. The assignment then
            // never happens, manual stays empty and HelpItemHtml leaves the link out.
            manual = ProgramDirectory() + "manual/" + item.manualPage;
        } catch (...) {
            // The page stands without its link.
        }
    }
    // The page must be complete on disk before the next line hands it to the opener. A second
    // request with the same stem replaces the earlier page.
    WriteFileAtomically(file, HelpItemHtml(item, manual));
    ExecuteShellCommand(file, "", "", kSwShowNormal);
    return file;
}

}  // namespace vessaro
