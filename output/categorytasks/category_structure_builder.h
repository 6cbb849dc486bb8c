#pragma once
// Puts every documented symbol whose comment carries category tags into the
// named categories, and symbols with todo or bug tags into "_Todo" and
// "_Bug" when the output documents the implementation.

#include <string>
#include <vector>

namespace vessaro {

class IQ4RUnitStructure;
class IqsCategorySystem;
class IQ4XStatusReporter;
class IQ4RBuildProcess_ExecuteTaskArgs;

// One source file of the build: its unit name and full path.
struct TqsCategorySourceFile {
    std::string UnitName;
    std::string FullName;
};

// Walks the files in order; a file whose unit the structure does not know
// is skipped with a user warning. Honours a user break between files.
void BuildCategoryStructure(IQ4RUnitStructure& units, const std::vector<TqsCategorySourceFile>& files,
                            IqsCategorySystem& categories, bool includeImplementation, IQ4XStatusReporter& reporter);

// The task's run: the project's source files, the variables "UnitStructure"
// and "CategorySystem", the current output's "Implementation" setting.
void BuildCategoryStructure(IQ4RBuildProcess_ExecuteTaskArgs* args);

}  // namespace vessaro
