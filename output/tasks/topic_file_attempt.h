#pragma once
// One generated topic file of a loop over units: its failure is the user
// warning "Failed building topic file for: " + its source + ": " + why (the
// error's text on one line) and the loop goes on, while the user's break,
// wherever it is noticed, stops the build.

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace vessaro {

class TOPascal_Unit;
class TQ4RUnitStructure;

// The unit a source file's topic file is about: found by the file first (a
// unit need not be named after its file), then by the file's base name;
// when there is none, raises "Unable to find unit: <name>" saying that the
// file was not parsed.
TOPascal_Unit& UnitOfSourceFile(const TQ4RUnitStructure& structure, const std::string& fileName);

// True when no two of the files' topic files are about one unit (a file
// whose unit is not found is about none): their files can then be written
// side by side.
bool HasOneUnitPerFile(const TQ4RUnitStructure& structure, const std::vector<std::string>& fileNames);

// The warning's text for the source's file that failed with that error.
std::string TopicFileFailure(const std::string& source, const std::exception& error);

// Runs build; true when it succeeded. EQSBreak passes on.
bool AttemptTopicFile(const std::string& source, const std::function<void()>& build);

}  // namespace vessaro
