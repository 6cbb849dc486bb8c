/*
 * Lists the files and pages below a directory, gathers the anchors of every page, and then checks
 * each href against both. The checking is a second pass because a page may link to an anchor of
 * one read after it. Each page is parsed once, and its reading is kept between the passes.
 */
#include "output/htmlconvert/dead_links.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "foundation/base/ansi_text.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "output/htmlconvert/html_tag_reader.h"

namespace vessaro {

namespace {

bool IsPage(const std::filesystem::path& path) {
    const std::string extension = LowerCase(path.extension().string());
    return extension == ".htm" || extension == ".html" || extension == ".hhc";
}

bool HasScheme(const std::string& href) {
    const std::size_t colon = href.find(':');
    // With no "/" or "#" the search gives npos, which is above any colon position, so "mailto:x"
    // has a scheme. In "a#b:c" the "#" at 1 comes before the colon at 3, so it is followed as a
    // link.
    return colon != std::string::npos && href.find_first_of("/#") > colon;
}

}  // namespace

TDeadLinkReport FindDeadLinks(const std::string& directory) {
    namespace fs = std::filesystem;
    const fs::path root(directory);
    std::vector<fs::path> pages;
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // Stored in normalized form because targets are looked up as plain strings.
        files.insert(entry.path().lexically_normal().string());
        if (IsPage(entry.path())) pages.push_back(entry.path().lexically_normal());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(pages.begin(), pages.end());
    std::map<std::string, THTMLReading> readings;
    std::map<std::string, std::set<std::string>> anchors;
    for (const fs::path& page : pages) {
        THTMLReading reading = ReadHTMLText(ReadFileBytes(page.string()), page.string());
        for (const THTMLTag& tag : reading.Tags)
            for (const char* name : {"name", "id"})
                if (tag.Has(name)) anchors[page.string()].insert(ExpandHTMLReferences(tag.Value(name)));
        readings.emplace(page.string(), std::move(reading));
    }
    TDeadLinkReport report;
    for (const fs::path& page : pages) {
        const std::string relative = page.lexically_relative(root).generic_string();
        const THTMLReading& reading = readings[page.string()];
        for (const std::string& problem : reading.Problems) report.Unreadable.push_back(relative + ": " + problem);
        for (const THTMLTag& tag : reading.Tags) {
            if (!tag.Has("href")) continue;
            const std::string href = ExpandHTMLReferences(tag.Value("href"));
            ++report.LinkCount;
            if (HasScheme(href)) continue;
            const std::size_t hash = href.find('#');
            const std::string file = href.substr(0, hash);
            const std::string anchor = hash == std::string::npos ? std::string() : href.substr(hash + 1);
            // From "sub/p.htm", "../a.htm#x" becomes "a.htm" under the root; "#x" alone means the
            // page itself.
            const std::string target =
                file.empty() ? page.string() : (page.parent_path() / NativePath(file)).lexically_normal().string();
            bool found = files.count(target) != 0;
            // Only pages have anchors, so "pic.png#x" is dead even when the picture exists.
            if (found && !anchor.empty()) found = anchors[target].count(anchor) != 0;
            if (!found) report.DeadLinks.push_back({relative, href});
        }
    }
    return report;
}

}  // namespace vessaro
