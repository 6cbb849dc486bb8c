#pragma once
// The element-styling engine: renders the help-source elements Note, Tip,
// Warning and Filename through the sections of the same names of an
// element-style template file, so that authors restyle them. "Content" in a
// section converts the element's children through the HTML builder, in
// place; "Caption" writes the box's caption from the dictionary.

#include <string>

#include "foundation/base/object.h"
#include "output/styling/element_style_objects.h"
#include "output/templato/templato_engine.h"

namespace vessaro {

class IqsQ4R_NLDictionary;
class IqsWriter;
class TqsCompiledTemplate;

class TqsQ4RElementStylingEngine : public TqsTemplatoEngine {
public:
    TqsQ4RElementStylingEngine();
    ~TqsQ4RElementStylingEngine() override;

    std::string ClassName() const override { return "TqsQ4RElementStylingEngine"; }
    // Binds the builder and its writer (both required) and loads the file
    // when it is new or changed. A missing file, or a file without a "Note",
    // "Tip" or "Warning" section, raises EElementStylingError; "Filename" is
    // optional.
    void Prepare(IqsElementStylingBuilder* builder, IqsWriter* writer, const std::string& templateFile);
    // Writes to the bound writer (assertion when there is none).
    void OutputText(const std::string& text) override;
    // Runs the section of that name ("Note", "Tip", "Warning", "Filename",
    // ignoring case) for the element; false when the file has no such section.
    bool RenderElement(const std::string& name, TSGML_element* element);

    const std::string& TemplateFileName() const { return templateFile_; }

private:
    TqsCompiledTemplate* RequiredSection(const std::string& name);
    TqsTemplatoObject_ElementStyle* ObjectNamed(const std::string& name);
    TqsCompiledTemplate* SectionNamed(const std::string& name) const;

    IntfPtr<IqsWriter> writer_;
    std::string templateFile_;
    IqsElementStylingBuilder* builder_ = nullptr;
    IntfPtr<IqsQ4R_NLDictionary> dictionary_;
    TqsTemplatoObject_ElementStyle_WithCaption note_;
    TqsTemplatoObject_ElementStyle_WithCaption tip_;
    TqsTemplatoObject_ElementStyle_WithCaption warning_;
    TqsTemplatoObject_ElementStyle filename_;
    TqsCompiledTemplate* noteTemplate_ = nullptr;
    TqsCompiledTemplate* tipTemplate_ = nullptr;
    TqsCompiledTemplate* warningTemplate_ = nullptr;
    TqsCompiledTemplate* filenameTemplate_ = nullptr;
};

}  // namespace vessaro
