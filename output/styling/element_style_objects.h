#pragma once
// The template objects of element styling: "Filename" answers "Content";
// "Note", "Tip" and "Warning" also answer "Caption". Each holds the element it
// renders while its template runs.

#include <string>

#include "output/templato/templato_object.h"

namespace vessaro {

class TSGML_element;

// What the HTML builder offers element styling: the conversion of an
// element's children in place, into the builder's output.
class IqsElementStylingBuilder {
public:
    virtual ~IqsElementStylingBuilder() = default;
    virtual void ProcessSubItems(TSGML_element* element) = 0;
};

class TqsTemplatoObject_ElementStyle : public TqsTemplatoLanguage_Object {
public:
    TqsTemplatoObject_ElementStyle();

    virtual std::string ClassName() const { return "TqsTemplatoObject_ElementStyle"; }
    TSGML_element* Element() const { return element_; }
    void SetElement(TSGML_element* element) { element_ = element; }
    void SetBuilder(IqsElementStylingBuilder* builder) { builder_ = builder; }

private:
    // The element's children through the builder; without an element (or a
    // builder) an error that names the class.
    void Content();

    TSGML_element* element_ = nullptr;
    IqsElementStylingBuilder* builder_ = nullptr;
};

class TqsTemplatoObject_ElementStyle_WithCaption : public TqsTemplatoObject_ElementStyle {
public:
    TqsTemplatoObject_ElementStyle_WithCaption();

    std::string ClassName() const override { return "TqsTemplatoObject_ElementStyle_WithCaption"; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }

private:
    std::string caption_;
};

}  // namespace vessaro
