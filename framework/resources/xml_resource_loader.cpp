#include "framework/resources/xml_resource_loader.h"

#include "foundation/base/errors.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/document_loading.h"
#include "framework/components/resource_package_files.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_XMLResourceLoader";

// The first child element of that name, ignoring case; children only.
TSGML_element* ChildNamed(const TSGML_element& element, const std::string& name) {
    return element.FindSubElement(name, 1);
}

// Puts the text of the child "name" of doc into the setter; a missing child
// changes nothing.
template <class Setter>
void TakeDocText(const TSGML_element& doc, const char* name, Setter set) {
    if (const TSGML_element* child = ChildNamed(doc, name)) set(child->GetExpandedSubElementXMLText());
}

std::string ProblemInFile(const std::string& fileName, const std::string& message) {
    return "Problem during processing of file: " + fileName + "\r\n\r\n" + message;
}

// Parses the file against the schema, from disk or from its text; a parse
// error names the file (a zipped package's member by the package and its
// path inside).
IntfPtr<IqsQ4RMLDocument> ParseResourceFile(IQ4XResourcePackageFile& file, const std::string& fileName,
                                            TSGML_DTD* schema) {
    try {
        if (file.IsOnDisk()) return LoadDocumentFromFile(file.GetFullPath(), schema);
        IntfPtr<IqsQ4RMLDocument> document = ParseDocumentText(fileName, file.ReadAsString(), schema);
        if (!document) AbortSilently();
        return document;
    } catch (const EQSParsingError& e) {
        throw EQSParsingError(ProblemInFile(fileName, e.Message()));
    }
}
}  // namespace

TQ4XXMLBasedResourceLoader::TQ4XXMLBasedResourceLoader(std::string documentType)
    : DocumentType(std::move(documentType)) {}

void TQ4XXMLBasedResourceLoader::ProcessElement(TSGML_element*) {}

void TQ4XXMLBasedResourceLoader::LoadResource(IQ4XResourcePackageFile* file) {
    QS_ASSERT(file, kUnit);
    CurrentPackage = file->GetPackage();
    struct ForgetPackage {
        IntfPtr<IQ4XComponentPackage>& package;
        ~ForgetPackage() { package.reset(); }
    } forget{CurrentPackage};
    QS_ASSERT(CurrentPackage && CurrentPackage->GetApplication(), kUnit);
    CurrentFile = ResourceFileDisplayName(*file);
    TSGML_DTD* schema = GetDTDByName(DocumentType);
    try {
        // A file that does not parse is reported with its name as well.
        const IntfPtr<IqsQ4RMLDocument> document = ParseResourceFile(*file, CurrentFile, schema);
        if (!document) return;
        TSGML_element* container = document->GetContainer();
        QS_ASSERT(container, kUnit);
        TSGML_element* element = ChildNamed(*container, DocumentType);
        if (!element) return;
        ProcessElement(element);
    } catch (const EAbort&) {
        throw;
    } catch (const EQSParsingError&) {
        throw;  // named by ParseResourceFile already
    } catch (const Exception& e) {
        throw Exception(ProblemInFile(CurrentFile, e.Message()));
    }
}

void TQ4XXMLBasedResourceLoader::FillComponentFromElement(IQ4XComponent* component, TSGML_element* element) {
    QS_ASSERT(component && element, kUnit);
    component->SetImage(element->GetAttributeValue("Image"));
    const TSGML_element* doc = ChildNamed(*element, "Doc");
    if (!doc) return;
    TakeDocText(*doc, "Summary", [&](const std::string& text) { component->SetSummary(text); });
    TakeDocText(*doc, "Desc", [&](const std::string& text) { component->SetDescription(text); });
    TakeDocText(*doc, "Title", [&](const std::string& text) { component->SetCaption(text); });
}

void TQ4XXMLBasedResourceLoader::FillCategoryFromElement(IQ4XComponentCategory* category, TSGML_element* element) {
    QS_ASSERT(category && element, kUnit);
    const TSGML_element* doc = ChildNamed(*element, "Doc");
    if (!doc) return;
    TakeDocText(*doc, "Summary", [&](const std::string& text) { category->SetSummary(text); });
    TakeDocText(*doc, "Desc", [&](const std::string& text) { category->SetDescription(text); });
}

}  // namespace vessaro
