// One generated topic file attempted inside a loop over units.

#include "output/tasks/topic_file_attempt.h"

#include <exception>
#include <unordered_set>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

// The reason on the warning's line: each run of line breaks becomes " ".
std::string OnOneLine(const std::string& text) {
    std::string result;
    bool inBreak = false;
    for (char c : text) {
        const bool lineBreak = c == '\r' || c == '\n';
        // Only the first character of a run adds the space, so "a\r\n\r\nb" becomes "a b"; a run
        // at either end leaves a space there too.
        if (lineBreak && !inBreak) result += ' ';
        if (!lineBreak) result += c;
        inBreak = lineBreak;
    }
    return result;
}

}  // namespace

TOPascal_Unit& UnitOfSourceFile(const TQ4RUnitStructure& structure, const std::string& fileName) {
    if (TOPascal_Unit* unit = structure.FindUnitByFileName(fileName)) return *unit;
    const std::string name = ExtractFileNameOnly(fileName);
    // The first unit in the structure's order wins when several share the base name.
    for (int i = 0; i < structure.UnitCount(); ++i)
        if (SameText(structure.GetUnit(i)->Name, name)) return *structure.GetUnit(i);
    throw Exception("Unable to find unit: " + name + ", as " + fileName +
                    " was not parsed (the messages of the unit parse say why).");
}

bool HasOneUnitPerFile(const TQ4RUnitStructure& structure, const std::vector<std::string>& fileNames) {
    std::unordered_set<const TOPascal_Unit*> units;
    for (const std::string& fileName : fileNames) {
        try {
            // Two files can meet in one unit through the base name: with only one of two Utils.pas
            // parsed, both resolve to it, the second insert fails and the answer is false.
            if (!units.insert(&UnitOfSourceFile(structure, fileName)).second) return false;
        } catch (const Exception&) {
        }
    }
    return true;
}

std::string TopicFileFailure(const std::string& source, const std::exception& error) {
    const std::string reason = OnOneLine(error.what());
    // An empty reason drops its ": " too, so the text ends with the source.
    return "Failed building topic file for: " + source + (reason.empty() ? "" : ": " + reason);
}

bool AttemptTopicFile(const std::string& source, const std::function<void()>& build) {
    try {
        build();
        return true;
    } catch (const EQSBreak&) {
        // Must stay ahead of the std::exception handler, which could otherwise turn the break into
        // a warning and let the loop go on.
        throw;
    } catch (const std::exception& error) {
        Logger().LogUserWarning(TopicFileFailure(source, error));
        // On false, BuildTempTopicFiles neither lists the file for the output nor records its
        // shown bodies.
        return false;
    }
}

}  // namespace vessaro
