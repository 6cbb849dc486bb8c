/*
 * Reads component categories and components from a markup tree and finds or adds each in the
 * application of the current package. ProcessElement and ProcessCategory call each other to follow
 * nested categories, while CurrentCategoryPath carries the path reached so far, joined with "/".
 * The current package must be set before processing starts.
 */
#include "framework/resources/components_loader.h"

#include <algorithm>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"

namespace vessaro {

void TQ4XResourceLoader_Components::ProcessElement(TSGML_element* element) {
    if (TSGML_element* categories = element->FindSubElement("ComponentCategories", 1))
        categories->IterateSubElementsNamed("ComponentCategory",
                                            [this](TSGML_element* category, bool&) { ProcessCategory(category); });
    if (TSGML_element* components = element->FindSubElement("Components", 1))
        components->IterateSubElementsNamed("Component",
                                            [this](TSGML_element* component, bool&) { ProcessComponent(component); });
}

void TQ4XResourceLoader_Components::CheckCategoryDepth(const std::string& path) const {
    // A path has one level more than it has slashes: with a limit of 3, "a/b/c" passes and
    // "a/b/c/d" throws. This also bounds the recursion.
    if (std::count(path.begin(), path.end(), '/') >= kMaxCategoryDepth)
        throw Exception("Component categories nested more than " + std::to_string(kMaxCategoryDepth) +
                        " levels deep in: " + CurrentFile);
}

void TQ4XResourceLoader_Components::ProcessCategory(TSGML_element* element) {
    const std::string outerPath = CurrentCategoryPath;
    // Puts the outer path back on every way out, exceptions included, so the next sibling does not
    // start from this category's path.
    struct RestorePath {
        std::string& path;
        std::string value;
        ~RestorePath() { path = value; }
    } restore{CurrentCategoryPath, outerPath};
    const std::string name = element->GetAttributeValue("Name");
    CurrentCategoryPath = outerPath.empty() ? name : outerPath + "/" + name;
    // Checked before the lookup, so a path that is too deep is never added.
    CheckCategoryDepth(CurrentCategoryPath);
    const IntfPtr<IQ4XComponentCategory> category =
        CurrentPackage->GetApplication()->FindOrAddCategory(CurrentCategoryPath);
    FillCategoryFromElement(category.get(), element);
    ProcessElement(element);
}

void TQ4XResourceLoader_Components::ProcessComponent(TSGML_element* element) {
    std::string categoryPath = element->GetAttributeValue("Category");
    // A Category attribute is taken as the full path, not relative to the enclosing category.
    if (categoryPath.empty()) categoryPath = CurrentCategoryPath;
    CheckCategoryDepth(categoryPath);
    const IntfPtr<IQ4XComponent> component = CurrentPackage->GetApplication()->FindOrAddComponent(
        categoryPath, element->GetAttributeValue("Name"), CurrentPackage.get());
    FillComponentFromElement(component.get(), element);
}

}  // namespace vessaro
