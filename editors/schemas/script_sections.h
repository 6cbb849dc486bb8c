#pragma once
// The sections file of generated scripts ("Sections.txt" beside the
// program): its built-in schema "QSSMScriptSections" and the reading of its
// twelve blocks.

#include <string>

#include "editors/schemas/script_generator.h"

namespace vessaro {

class TSGML_DTD;

// Root QSSMScriptSections (children: Section), Section (text only, required
// attribute Name). Made on first use, kept to the end of the process.
TSGML_DTD& TheScriptSectionsDTD();

// Reads the twelve sections of the file. A section that is missing logs the
// user warning "Unable to find Section: <name> in TSyntaxMemo scriptssections
// file" and stays empty; a section present without text raises. Nothing is
// read (every section empty) when the file does not parse; the parser has
// then reported why.
ScriptSections LoadScriptSections(const std::string& fileName);

}  // namespace vessaro
