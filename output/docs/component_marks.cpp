/*
 * Collects the standard classes that have an image and then tags them in a second pass, so that
 * waiting for the Delphi model happens only when there is something to tag.
 */
#include "output/docs/component_marks.h"

#include <vector>

#include "objectmodel/delphimodel/delphi_model_beside.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

void MarkClassesWithImagesAsComponents(IQ4RUnitStructure& structure,
                                       const std::function<bool(const std::string&)>& imageUsed) {
    std::vector<TOPascal_Class*> marked;
    for (int i = 0; i < structure.ClassCount(); ++i) {
        TOPascal_Class* cls = structure.GetClass(i);
        if (cls->IsStandardClass() && imageUsed(cls->Name)) marked.push_back(cls);
    }
    // With nothing to tag, a fill still running is left to go on.
    if (marked.empty()) return;
    WaitForDelphiModel();
    for (TOPascal_Class* cls : marked) cls->MarkAsComponent();
}

}  // namespace vessaro
