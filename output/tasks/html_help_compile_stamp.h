#pragma once
// Whether a help file still stands as the compile of the same input made
// it: a stamp in the output's cache folder holds the digest of what the
// compiler reads (by name and bytes) and of the help file it wrote. A
// rebuild whose pages came out as before then leaves the help file as it is
// instead of compiling again.

#include <string>
#include <vector>

namespace vessaro {

// The digest of program and of the files named (relative to the input
// directory, or in full) with every local file the pages among them refer
// to by a src or href, as the compiler's scan of the pages finds them:
// by name and bytes, a file named but missing as such. Files of the input
// directory the pages never name (a map file the build writes with its
// time, say) are no part of it. Empty when a file cannot be read: the input
// then counts as changed.
std::string CompilerInputDigest(const std::string& program, const std::string& directory,
                                const std::vector<std::string>& named);

// True when stampFile records inputDigest and helpFile holds what the
// compile recorded there wrote.
bool CompileStands(const std::string& stampFile, const std::string& inputDigest, const std::string& helpFile);

// Records the input and the help file the compile wrote from it.
void WriteCompileStamp(const std::string& stampFile, const std::string& inputDigest, const std::string& helpFile);

// Removes the stamp: a compile is under way, and until it succeeds the help
// file stands for no input.
void RemoveCompileStamp(const std::string& stampFile);

}  // namespace vessaro
