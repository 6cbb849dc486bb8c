// Reference texts of the unit-dependency topics.

#include "output/helpsource/unit_reference_texts.h"

#include "sourceanalysis/model/opascal_unit_references.h"

namespace vessaro {

// Turns unit references into See links for the dependency topics and for a unit's own topic.
// UnitReferencesText joins the marked-up text of each reference, while UnitLinksText writes
// self-closing links with neither star nor bold.
std::string UnitReferenceText(const TOPascal_UnitReference& reference) {
    std::string text = "<See Unit=\"" + reference.GetUnitName() + "\">";
    if (!reference.Linked) text += "*";
    return reference.InInterface ? "<B>" + text + "</B>" : text;
}

std::string UnitReferencesText(const TOPascal_UnitReferences& references) {
    std::string text;
    for (int i = 0; i < references.Count(); ++i) {
        if (i > 0) text += ", ";
        text += UnitReferenceText(*references.GetReference(i));
    }
    return text;
}

std::string UnitLinksText(const TOPascal_UnitReferences& references, bool interfaceOnly) {
    std::string text;
    for (int i = 0; i < references.Count(); ++i) {
        const TOPascal_UnitReference& reference = *references.GetReference(i);
        if (interfaceOnly && !reference.InInterface) continue;
        // Asks whether there is text yet, not for the index: with interfaceOnly the first
        // references may be skipped, and the list would then start with a comma.
        if (!text.empty()) text += ", ";
        text += "<See Unit=\"" + reference.GetUnitName() + "\"/>";
    }
    return text;
}

}  // namespace vessaro
