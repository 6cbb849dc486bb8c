// The texts of the uses and used-by lists of a unit-dependency topic.

#include <gtest/gtest.h>

#include "output/helpsource/unit_reference_texts.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/opascal_unit_references.h"

namespace vessaro {
namespace {

// Pins the exact markup of one unit reference and of a joined list, with the references added by
// hand so that no unit structure has to link them. Bold follows InInterface and the star follows a
// false Linked. Whether the reference has a unit changes neither: SysUtils without a unit can be
// linked, and Shapes with one can be starred.
TEST(UnitReferenceTexts, EachFlagShowsInTheText) {
    TOPascal_Unit resolved;
    resolved.Name = "Shapes";
    struct Case {
        TOPascal_Unit* unit;
        bool inInterface;
        bool linked;
        const char* expected;
    } const cases[] = {
        {&resolved, false, true, "<See Unit=\"Shapes\">"},
        {&resolved, true, true, "<B><See Unit=\"Shapes\"></B>"},
        {nullptr, false, true, "<See Unit=\"SysUtils\">"},
        {nullptr, true, false, "<B><See Unit=\"SysUtils\">*</B>"},
        {&resolved, false, false, "<See Unit=\"Shapes\">*"},
    };
    for (const Case& c : cases) {
        TOPascal_UnitReferences references;
        TOPascal_UnitReference* reference = references.Add(c.unit ? "Shapes" : "SysUtils", c.unit);
        reference->InInterface = c.inInterface;
        reference->Linked = c.linked;
        EXPECT_EQ(UnitReferenceText(*reference), c.expected);
    }
}

TEST(UnitReferenceTexts, AListJoinsItsReferencesWithCommas) {
    TOPascal_UnitReferences references;
    EXPECT_EQ(UnitReferencesText(references), "");
    references.Add("Classes", nullptr)->Linked = true;
    TOPascal_UnitReference* graphics = references.Add("Graphics", nullptr);
    graphics->Linked = true;
    graphics->InInterface = true;
    // The comma stands between the two items, outside the bold of the second.
    EXPECT_EQ(UnitReferencesText(references), "<See Unit=\"Classes\">, <B><See Unit=\"Graphics\"></B>");
}

}  // namespace
}  // namespace vessaro
