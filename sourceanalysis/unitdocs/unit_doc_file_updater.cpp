/*
 * Brings a unit-doc file into line with a parsed unit by editing the file's element tree and
 * writing it back. Update loads the tree, then walks classes, interfaces, routines and the
 * remaining declarations, adding entries that are missing; only routines and methods are also
 * marked when the source has lost them. The steps pass the unit, the root and the current class
 * through member fields, and the routine helper holds the items of the container handled last, so
 * the order of the calls matters. The file is replaced only after the whole new text exists in
 * memory.
 */
#include "sourceanalysis/unitdocs/unit_doc_file_updater.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/logging/trace.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_file_layout.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/unitdocs/unit_doc_routine_update_helper.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1VessaroDocFileUpdater";
// What a new unit-doc file holds before its first update.
const char* const kUnitDocSkeleton =
    "<!DOCTYPE QSUnitDoc>\n"
    "<QSUnitDoc ExplicitSummary=\"true\">\n"
    "<Summary></Summary>\n"
    "<Desc></Desc>\n"
    "</QSUnitDoc>";
constexpr int kContainerSearchDepth = 10;

std::unique_ptr<TSGML_element> NewElement(const std::string& name, const std::vector<std::string>& attributeNames = {},
                                          const std::vector<std::string>& attributeValues = {}) {
    return TSGML_element::CreateFrom(TheUnitDocDTD(), name, true, attributeNames, attributeValues);
}

// Found among the parent's descendants, else made and inserted among its
// children in name order; with afterDesc never before a Desc element.
TSGML_element* FindOrCreateContainer(TSGML_element& parent, const std::string& name, bool afterDesc) {
    if (TSGML_element* found = parent.FindSubElement(name, kContainerSearchDepth)) return found;
    // By plain name order "Classes" and "Constants" would land ahead of "Desc", which is why their
    // callers pass afterDesc; names such as "Interfaces" or "Types" sort behind it anyway.
    return afterDesc ? parent.InsertSortedByNameIgnoring(NewElement(name), "Desc")
                     : parent.InsertSortedByName(NewElement(name));
}

// An item with the attributes given and empty Summary and Desc children,
// inserted in the container by element name, then by Name.
void InsertNewItem(TSGML_element& container, const std::string& itemName, const std::vector<std::string>& names,
                   const std::vector<std::string>& values) {
    // Names and values run in parallel, and the first pair must be the Name, because values[0] is
    // also the sort key below. With {"Name", "Params"} and {"Load", "X"} the item is sorted under
    // "Load".
    auto item = NewElement(itemName, names, values);
    item->AddSubItem(NewElement("Summary"));
    item->AddSubItem(NewElement("Desc"));
    container.InsertSortedByNameAndAttribute(std::move(item), "Name", values[0]);
}

void RemoveExists(TSGML_element& item) {
    // An item the source has carries no Exists attribute at all; it is not set to "true".
    if (item.FindSpecifiedAttributeQuiet("Exists")) item.RemoveAttribute("Exists");
}

template <class NameAt>
std::vector<std::string> NamesOf(int count, NameAt nameAt) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) names.push_back(nameAt(i));
    return names;
}
}  // namespace

TqsVessaroDocFileUpdater::TqsVessaroDocFileUpdater()
    : helper_(std::make_unique<TqsVessaroDocFileUpdater_RoutineAndMethodUpdateHelper>()) {}

TqsVessaroDocFileUpdater::~TqsVessaroDocFileUpdater() = default;

void TqsVessaroDocFileUpdater::Update(TOPascal_Unit& unit, const std::string& fileName) {
    // Set first because WriteSkeleton and the update steps reach the unit through this field.
    unit_ = &unit;
    TracepaneClient().WriteLine("Starting updating docfile: " + fileName);
    // A new file then takes the same path as an old one, so its first ".bak" holds the bare
    // skeleton.
    if (!FileExists(fileName)) WriteSkeleton(fileName);

    document_ = LoadDocumentFromFile(fileName, &TheUnitDocDTD());
    // What the file holds outside the tree, and the author's whitespace in
    // it (the tree is not normalised), are kept: writing changes only what
    // the update changes.
    const TMarkupFileLayout layout = ReadMarkupFileLayout(ReadFileBytes(fileName));
    root_ = document_->GetRootElement();
    // A document with another root is left as it is, since nothing has been written back yet.
    if (!root_ || !root_->IsNamed(TheUnitDocDTD().Name)) AbortSilently();

    UpdateClassesOrInterfaces(true);
    UpdateClassesOrInterfaces(false);
    std::vector<TOPascal_RoutineOrMethodGroup*> routineGroups;
    for (int i = 0; i < unit.RoutineGroupCount(); ++i) routineGroups.push_back(unit.GetRoutineGroup(i));
    UpdateRoutines(root_, routineGroups, "Routines", "Routine");
    UpdateTypesVariablesAndConstants();
    TracepaneClient().WriteLine("Finished updating docfile: " + fileName);

    // The text has to be made while the tree is alive; root_ points into the document and is
    // cleared along with it.
    const std::string text = WriteDocumentForFile(*document_, layout);
    root_ = nullptr;
    document_ = nullptr;
    // The old file is kept only now that the new one is complete in memory.
    if (FileExists(fileName)) CopyFileOverwrite(fileName, ChangeFileExt(fileName, ".bak"));
    WriteFileAtomically(fileName, text);
    TracepaneClient().WriteLine("Finished saving updated docfile!");
}

void TqsVessaroDocFileUpdater::WriteSkeleton(const std::string& fileName) {
    // When the directory is refused, this leaves by exception and no skeleton is written.
    CreateDirectoryForFile(fileName, true,
                           "This directory is specified to hold the documentation file for the unit named: " +
                               unit_->Name);
    SaveStringToFile(kUnitDocSkeleton, fileName);
}

void TqsVessaroDocFileUpdater::UpdateClassesOrInterfaces(bool classes) {
    const std::string itemName = classes ? "Class" : "Interface";
    // This container is made even for a unit without classes or interfaces, unlike those for
    // types, variables and constants.
    TSGML_element* container = FindOrCreateContainer(*root_, classes ? "Classes" : "Interfaces", true);
    // Missing entries are added before the walk below, so the walk also visits the new elements
    // and fills in their members.
    if (classes)
        UpdateItems(NamesOf(unit_->ClassCount(), [this](int i) { return unit_->GetClass(i)->Name; }), container,
                    itemName);
    else
        UpdateItems(NamesOf(unit_->InterfaceCount(), [this](int i) { return unit_->GetInterface(i)->Name; }),
                    container, itemName);
    container->IterateSubElementsNamed(itemName, [&](TSGML_element* element, bool&) {
        const std::string name = element->GetAttributeValueNoDefaultQuiet("Name");
        classOrInterface_ = classes ? static_cast<TOPascal_ClassOrInterface*>(unit_->FindClass(name))
                                    : static_cast<TOPascal_ClassOrInterface*>(unit_->FindInterface(name));
        classOrInterfaceElement_ = element;
        // An element whose name the unit does not have is skipped: it keeps its content and gets
        // no Exists mark.
        if (classOrInterface_) UpdateMembers();
    });
    // Both fields are valid only during the walk, for UpdateMembers.
    classOrInterface_ = nullptr;
    classOrInterfaceElement_ = nullptr;
}

void TqsVessaroDocFileUpdater::UpdateMembers() {
    TOPascal_ClassOrInterface& type = *classOrInterface_;
    TSGML_element& element = *classOrInterfaceElement_;
    // The count is tested first so that a type without properties does not get an empty container.
    if (type.PropertyCount() > 0)
        UpdateItems(NamesOf(type.PropertyCount(), [&](int i) { return type.GetProperty(i)->Name; }),
                    FindOrCreateContainer(element, "Properties", false), "Property");
    std::vector<TOPascal_RoutineOrMethodGroup*> methodGroups;
    for (int i = 0; i < type.MethodGroupCount(); ++i) methodGroups.push_back(type.GetMethodGroup(i));
    // Called even with no groups, because that is how the methods left in the file get marked when
    // the type has lost its last one.
    UpdateRoutines(&element, methodGroups, "Methods", "Method");
    if (type.EventCount() > 0)
        UpdateItems(NamesOf(type.EventCount(), [&](int i) { return type.GetEvent(i)->Name; }),
                    FindOrCreateContainer(element, "Events", false), "Event");
}

void TqsVessaroDocFileUpdater::UpdateTypesVariablesAndConstants() {
    TOPascal_Unit& unit = *unit_;
    if (unit.OtherTypeCount() > 0)
        UpdateItems(NamesOf(unit.OtherTypeCount(), [&](int i) { return unit.GetOtherType(i)->Name; }),
                    FindOrCreateContainer(*root_, "Types", false), "Type");
    if (unit.VariableCount() > 0)
        UpdateItems(NamesOf(unit.VariableCount(), [&](int i) { return unit.GetVariable(i)->Name; }),
                    FindOrCreateContainer(*root_, "Variables", false), "Var");
    if (unit.ConstantCount() > 0)
        UpdateItems(NamesOf(unit.ConstantCount(), [&](int i) { return unit.GetConstant(i)->Name; }),
                    FindOrCreateContainer(*root_, "Constants", true), "Const");
}

void TqsVessaroDocFileUpdater::UpdateItems(const std::vector<std::string>& names, TSGML_element* container,
                                           const std::string& itemName) {
    CheckAssigned(container, "TqsVessaroDocFileUpdater.UpdateItems");
    TStringList existing;
    // Depth 1 limits the search to the container's own items, so a nested element of the same kind
    // does not hide a missing one.
    container->ListAttributeValueOfSubElementsToStrings(itemName, "Name", existing, 1);
    // Find does a binary search and needs the list sorted.
    existing.Sort();
    int index = 0;
    // The index is only an output that Find requires. Inserted names do not join the existing
    // list, so a missing name given twice would be inserted twice. Entries whose name is not in
    // the list stay untouched.
    for (const std::string& name : names)
        if (!existing.Find(name, index)) InsertNewItem(*container, itemName, {"Name"}, {name});
}

void TqsVessaroDocFileUpdater::UpdateRoutines(TSGML_element* parent,
                                              const std::vector<TOPascal_RoutineOrMethodGroup*>& groups,
                                              const std::string& containerName, const std::string& itemName) {
    QS_ASSERT(parent && helper_, kUnit);
    // With no groups there is nothing to match, so the items present are marked directly, and a
    // missing container is not created just to stay empty.
    if (groups.empty()) {
        if (TSGML_element* container = parent->FindSubElement(containerName, 1))
            container->IterateSubElementsNamed(
                itemName, [](TSGML_element* item, bool&) { item->SetAttributeValue("Exists", "false"); });
        return;
    }
    // Must run before the matching: it loads this container's items into the helper and marks them
    // as gone, and MatchGroup then takes the mark off those it finds. The helper is reused for
    // each parent, so its content belongs to the latest call.
    helper_->CollectAndMarkItems(*FindOrCreateContainer(*parent, containerName, false), itemName);
    for (const TOPascal_RoutineOrMethodGroup* group : groups) MatchGroup(*group);
}

void TqsVessaroDocFileUpdater::MatchGroup(const TOPascal_RoutineOrMethodGroup& group) {
    // With a single overload the name alone identifies the item, so a changed signature keeps the
    // author's text. If the file has Load with Params X and the source has Load with Y, the lookup
    // by key fails, the one by name succeeds, and Params becomes Y.
    if (group.Count() == 1) {
        const std::string& signature = group.GetRoutineOrMethod(0)->Signature;
        TSGML_element* item = helper_->FindByKey(group.Name, signature);
        if (!item) item = helper_->FindByName(group.Name);
        if (!item) {
            AddItem(group.Name, signature);
            return;
        }
        RemoveExists(*item);
        item->SetAttributeValue("Params", signature);
        return;
    }
    // With several overloads a name does not tell which item is meant, so only an exact match
    // counts. If the source has signatures A and B and the file has A and C, then A loses its
    // mark, B gets a new empty item, and C stays with Exists="false" and its text.
    for (int i = 0; i < group.Count(); ++i) {
        const std::string& signature = group.GetRoutineOrMethod(i)->Signature;
        if (TSGML_element* item = helper_->FindByKey(group.Name, signature))
            RemoveExists(*item);
        else
            AddItem(group.Name, signature);
    }
}

void TqsVessaroDocFileUpdater::AddItem(const std::string& name, const std::string& params) {
    // Item name and container come from the helper, so this works only after CollectAndMarkItems
    // has run for the parent in question.
    const std::string& itemName = helper_->ItemName();
    QS_ASSERT(itemName == "Routine" || itemName == "Method", kUnit);
    InsertNewItem(*helper_->Container(), itemName, {"Name", "Params"}, {name, params});
}

void UpdateDocFile(TOPascal_Unit& unit, const std::string& docFileName) {
    TqsVessaroDocFileUpdater updater;
    updater.Update(unit, docFileName);
}

}  // namespace vessaro
