#pragma once
// The registry categories of the build engine's tasks and variables.

namespace vessaro {

inline constexpr const char* kBuildTasksCategory = "BuildProcess/Tasks";
inline constexpr const char* kBuildVariablesCategory = "BuildProcess/Variables";

}  // namespace vessaro
