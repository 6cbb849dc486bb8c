// Loading and saving a project through its project file.

#include <memory>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_io.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_file_layout.h"
#include "foundation/markup/parsing_error_place.h"
#include "project/file/one_line_values.h"
#include "project/file/project_file_loader.h"
#include "project/file/project_file_writer.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// The project file's name after the checks every load and save makes.
std::string CheckedFileName(IQ4XFilename* name, const char* action) {
    if (!name) throw Exception(std::string("No filename object, aborting ") + action + " project");
    const std::string fileName = name->GetPath();
    if (fileName.size() < 3) throw Exception(std::string("No filename for project, aborting ") + action + " project.");
    return fileName;
}

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> CurrentBytes(const std::string& fileName) {
    try {
        return ReadFileBytes(fileName);
    } catch (const EFileError&) {
        return std::nullopt;
    }
}

}  // namespace

void TVessaroProject::Load() {
    const std::string fileName = CheckedFileName(GetProjectFileName().get(), "loading");
    TSGML_DTD* schema = FindDTDByName(kProjectFileDocType);
    if (!schema) throw Exception(std::string("Unable to find the ") + kProjectFileDocType + " Document Type");
    IntfPtr<IqsQ4RMLDocument> document;
    try {
        document = LoadDocumentFromFile(fileName, schema);
    } catch (const EQSParsingError& e) {
        // The parse names the line and column; the file is named here.
        const std::string message = "Problem during processing of file: " + fileName + "\r\n\r\n" + e.Message();
        const auto* at = dynamic_cast<const EQSParsingErrorAt*>(&e);
        if (!at) throw EQSParsingError(message);
        ParsingErrorPlace place = at->Where();
        place.file = fileName;
        throw EQSParsingErrorAt(message, std::move(place));
    }
    const TSGML_element* root = document->GetRootElement();
    if (root && !root->IsNamed(kProjectFileDocType))
        throw Exception("The file " + fileName + " holds no project: its root element is <" + root->GetName() + ">.");
    Reset();
    // A file keeps its line ends when written back.
    projectFileLineBreak_ = LineBreakOf(CurrentBytes(fileName).value_or(""));
    if (root) TVessaroProjectLoader(*this).Load(*root);
    try {
        RefuseLineBreaksInNames(*this);
    } catch (const Exception& e) {
        // Nothing of the refused file stays loaded.
        Reset();
        throw Exception("The project " + fileName + " cannot be used: " + e.Message());
    }
    SetModified(false);
}

void TVessaroProject::Save() {
    const std::string fileName = CheckedFileName(GetProjectFileName().get(), "saving");
    const std::string text = WriteProjectFileText(*this);
    // An unchanged project leaves its file as it is, date included.
    if (CurrentBytes(fileName) != text) WriteFileAtomically(fileName, text);
    SetModified(false);
}

}  // namespace vessaro
