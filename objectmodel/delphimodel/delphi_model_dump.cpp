/*
 * Walks a DelphiCode object from its Units downwards and appends one line per item to a single
 * string, passed by reference through the whole recursion. The list step and the item step call
 * each other, so nesting follows the relations of the model while the level only sets the indent.
 * Relations are searched by name without must-find, so one that an object type lacks adds nothing
 * to the text.
 */
#include "objectmodel/delphimodel/delphi_model_dump.h"

#include <cstdio>

#include "foundation/base/errors.h"
#include "objectmodel/object_model_interfaces.h"
#include "sourceanalysis/model/model_dump.h"

namespace vessaro {

namespace {

IntfPtr<IQ4X_Property> DumpedRelation(IQ4X_Object* object, const char* name) {
    return object->GetObjectType()->FindProperty(name, false);
}

// A relation that is no String property gives an empty text, which a caller can't tell from an
// empty value.
std::string DumpedString(IQ4X_Object* object, const char* name) {
    const IntfPtr<IQ4X_Property_String> property = Supports<IQ4X_Property_String>(DumpedRelation(object, name).get());
    return property ? property->GetAsString(object) : std::string();
}


// The code is the index into the texts, so 2 gives "public"; a code outside 0 to 4 gives "?"
// instead of a read past the array.
const char* DumpVisibilityText(std::int32_t code) {
    static const char* const kTexts[] = {"private", "protected", "public", "published", "automated"};
    return code >= 0 && code < 5 ? kTexts[code] : "?";
}

// Declared ahead because the list and the item functions call each other.
void DumpModelItem(IQ4X_Object* item, int level, std::string& out);

void DumpModelList(IQ4X_Object* owner, const char* relation, int level, std::string& out) {
    const IntfPtr<IQ4X_Property_OneToMany> property =
        Supports<IQ4X_Property_OneToMany>(DumpedRelation(owner, relation).get());
    if (!property) return;
    const IntfPtr<IQ4X_ObjectList> items = property->GetObjects(owner);
    for (int i = 0; i < items->GetCount(); ++i) DumpModelItem(items->GetItem(i).get(), level, out);
}

void DumpModelItem(IQ4X_Object* item, int level, std::string& out) {
    out.append(static_cast<std::size_t>(level) * 2, ' ');
    out += item->GetObjectType()->GetName() + " " + DumpedString(item, "Name");
    const IntfPtr<IQ4X_Property_Integer> visibility =
        Supports<IQ4X_Property_Integer>(DumpedRelation(item, "Visibility").get());
    if (visibility) out += std::string(" ") + DumpVisibilityText(visibility->GetAsInteger(item));
    const IntfPtr<IQ4X_Property_OneToOne> documentation =
        Supports<IQ4X_Property_OneToOne>(DumpedRelation(item, "Documentation").get());
    // A Doc object without a summary still leaves a mark, so an item that has only a description
    // is not taken for an undocumented one.
    if (const IntfPtr<IQ4X_Object> doc = documentation ? documentation->GetObject(item) : nullptr) {
        const std::string summary = DumpedString(doc.get(), "Summary");
        out += summary.empty() ? " (documented)" : " " + QuotedDumpText(summary);
    }
    out += '\n';
    // This order fixes the order of the output, which golden texts depend on. A class at level 1
    // is indented by two blanks and its members, at level 2, by four.
    for (const char* relation : {"Classes", "Interfaces", "Properties", "Methods", "Events", "Routines", "Variables"})
        DumpModelList(item, relation, level + 1, out);
}

}  // namespace

std::string DumpDelphiModel(IQ4X_Object* delphiCode) {
    QS_ASSERT(delphiCode, "Q4R_DelphiModelDump");
    std::string out;
    DumpModelList(delphiCode, "Units", 0, out);
    return out;
}

}  // namespace vessaro
