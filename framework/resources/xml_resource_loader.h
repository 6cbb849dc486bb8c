#pragma once
// The base of the resource loaders whose files are markup documents: a file
// is parsed against the schema named after the loader's document type, and
// the document element of that name is handed to ProcessElement. A file whose
// document element has another name is ignored.

#include <string>

#include "framework/components/component_interfaces.h"

namespace vessaro {

class TSGML_element;

class TQ4XXMLBasedResourceLoader : public TInterfacedObject, public virtual IQ4XResourceLoader {
public:
    // documentType names both the schema and the document element.
    explicit TQ4XXMLBasedResourceLoader(std::string documentType);

    // An exception of the parse or of ProcessElement comes out with "Problem
    // during processing of file: <path>" in front of its message; a silent
    // abort passes unchanged.
    void LoadResource(IQ4XResourcePackageFile* file) override;

    // Does nothing here; loaders read their document element in it.
    virtual void ProcessElement(TSGML_element* element);

    // The attribute "Image", then "Summary", "Desc" and "Title" of the child
    // "Doc" as summary, description and caption; a missing child leaves the
    // value as it was.
    static void FillComponentFromElement(IQ4XComponent* component, TSGML_element* element);
    // "Summary" and "Desc" of the child "Doc", as above.
    static void FillCategoryFromElement(IQ4XComponentCategory* category, TSGML_element* element);

protected:
    // The package of the file being loaded; nil between files.
    IntfPtr<IQ4XComponentPackage> CurrentPackage;
    std::string DocumentType;
    // The full path of the file being loaded, for messages.
    std::string CurrentFile;
};

}  // namespace vessaro
