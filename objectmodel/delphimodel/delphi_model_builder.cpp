/*
 * Copies the analysed source structure into the object model as a tree: a DelphiCode root, its
 * units, their classes, interfaces, routines and variables, and the members of each type.
 * NewDelphiCode clears the old tree and makes the root, BuildModel walks the units, and FillUnit
 * and the helpers below it create, attach and fill the objects. BuildDelphiModel runs these steps
 * in place, while the fill beside a build calls NewDelphiCode and BuildModel itself, the latter
 * normally on another thread. A fill still going on must be waited for before the old tree is
 * deleted.
 */
#include "objectmodel/delphimodel/delphi_model_builder.h"

#include <string>

#include "foundation/base/errors.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/trace.h"
#include "framework/components/status_reporter.h"
#include "objectmodel/delphimodel/delphi_model.h"
#include "objectmodel/delphimodel/delphi_model_beside.h"
#include "objectmodel/delphimodel/doc_model.h"
#include "objectmodel/delphimodel/kept_model_lookups.h"
#include "objectmodel/object_models_access.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4R_BuildTask_BuildDelphiModel_Imp";

// A Doc object for an item with a tag list: its last desc and summary tags.
void DocumentModelItem(IQ4X_Object* item, const TqsDocumentedPersistentObject& source) {
    const TJavaDocTags* tags = source.DocTags();
    // An item without a tag list gets no Doc object at all, so readers must allow for the relation
    // being empty.
    if (!tags) return;
    const IntfPtr<IQ4X_Object> doc = TDoc_Doc::CreateInstance();
    TDelphi_CodeItem::SetDocumentation(item, doc.get());
    // Later tags overwrite earlier ones: with two Desc tags "A" and "B" the Doc ends up with "B".
    // Other kinds of tag are passed over, so a list holding neither Desc nor Summary still leaves
    // a Doc object, with both unset.
    for (int i = 0; i < tags->SingleTagCount(); ++i) {
        const TJavaDocTag* tag = tags->GetSingleTag(i);
        if (tag->TagType == TJavaDocTagType::Desc)
            TDoc_Doc::SetDesc(doc.get(), tag->Content);
        else if (tag->TagType == TJavaDocTagType::Summary)
            TDoc_Doc::SetSummary(doc.get(), tag->Content);
    }
}

// The model stores the enumerator's number, so reordering TOPascal_Visibility would change the
// codes that readers of the model see.
std::int32_t VisibilityCode(TOPascal_Visibility visibility) { return static_cast<std::int32_t>(visibility); }

// Properties and events share the Property members: the model gives both
// kinds Name and Visibility through common supertypes.
void AddPropertyObject(IQ4X_ObjectList& list, const TOPascal_Property& property, const IntfPtr<IQ4X_Object>& object) {
    // The caller passes a freshly created instance as a temporary, which keeps the object alive
    // until this function returns.
    list.Add(object.get());
    DocumentModelItem(object.get(), property);
    TDelphi_Property::SetName(object.get(), property.Name);
    TDelphi_Property::SetVisibility(object.get(), VisibilityCode(property.Visibility));
}

// Serves classes and interfaces alike through the members of TDelphi_Class. Those keep the
// relation found on the first object, so this relies on both types sharing Name, Properties,
// Methods and Events.
void FillClassOrInterface(IQ4X_Object* object, const TOPascal_ClassOrInterface& type) {
    TDelphi_Class::SetName(object, type.Name);
    DocumentModelItem(object, type);
    // The list is asked for only when there is something to add, so a type without properties
    // leaves the relation untouched. Methods and events are handled the same way.
    if (type.PropertyCount() > 0) {
        const IntfPtr<IQ4X_ObjectList> properties = TDelphi_Class::GetProperties(object);
        for (int i = 0; i < type.PropertyCount(); ++i)
            AddPropertyObject(*properties, *type.GetProperty(i), TDelphi_Property::CreateInstance());
    }
    if (type.MethodGroupCount() > 0) {
        const IntfPtr<IQ4X_ObjectList> methods = TDelphi_Class::GetMethods(object);
        // A group "Load" with three overloads gives one Method object, not three. The first method
        // is dereferenced below, so a group must hold at least one.
        for (int i = 0; i < type.MethodGroupCount(); ++i) {
            const TOPascal_MethodGroup* group = type.GetMethodGroup(i);
            // Overloads share one object: the first one's.
            const TOPascal_Method* method = group->GetFirstMethod();
            const IntfPtr<IQ4X_Object> methodObject = TDelphi_Method::CreateInstance();
            methods->Add(methodObject.get());
            DocumentModelItem(methodObject.get(), *method);
            // Name comes from the group, documentation and visibility from the first overload;
            // differing visibilities of later overloads are not recorded.
            TDelphi_Method::SetName(methodObject.get(), group->Name);
            TDelphi_Method::SetVisibility(methodObject.get(), VisibilityCode(method->Visibility));
        }
    }
    if (type.EventCount() > 0) {
        const IntfPtr<IQ4X_ObjectList> events = TDelphi_Class::GetEvents(object);
        // The instance passed in decides the type, so these become Event objects even though the
        // shared helper sets their name and visibility through TDelphi_Property.
        for (int i = 0; i < type.EventCount(); ++i)
            AddPropertyObject(*events, *type.GetEvent(i), TDelphi_Event::CreateInstance());
    }
}

// A unit-level item: added to the list, documented and named.
template <class Access>
void AddNamedModelItem(IQ4X_ObjectList& list, const TqsPersistentNamedSemanticObject& item) {
    // Access is one of the TDelphi_ item classes and decides both the type of the new object and
    // the slot used for its name. It needs a static CreateInstance and SetName.
    const IntfPtr<IQ4X_Object> object = Access::CreateInstance();
    list.Add(object.get());
    DocumentModelItem(object.get(), item);
    Access::SetName(object.get(), item.Name);
}

// Expects a newly created Unit object: it only adds to the lists and never empties them, so
// filling the same object twice would double its contents.
void FillUnit(IQ4X_Object* object, const TOPascal_Unit& unit) {
    TDelphi_Unit::SetName(object, unit.Name);
    DocumentModelItem(object, unit);
    const IntfPtr<IQ4X_ObjectList> classes = TDelphi_Unit::GetClasses(object);
    for (int i = 0; i < unit.ClassCount(); ++i) {
        const IntfPtr<IQ4X_Object> item = TDelphi_Class::CreateInstance();
        classes->Add(item.get());
        FillClassOrInterface(item.get(), *unit.GetClass(i));
    }
    const IntfPtr<IQ4X_ObjectList> interfaces = TDelphi_Unit::GetInterfaces(object);
    for (int i = 0; i < unit.InterfaceCount(); ++i) {
        const IntfPtr<IQ4X_Object> item = TDelphi_Interface::CreateInstance();
        interfaces->Add(item.get());
        FillClassOrInterface(item.get(), *unit.GetInterface(i));
    }
    // Routines are taken by group, so overloads give a single Routine named after the group,
    // documented from the group's own tags.
    const IntfPtr<IQ4X_ObjectList> routines = TDelphi_Unit::GetRoutines(object);
    for (int i = 0; i < unit.RoutineGroupCount(); ++i)
        AddNamedModelItem<TDelphi_Routine>(*routines, *unit.GetRoutineGroup(i));
    // Constants, plain types and resource strings are listed as variables.
    const IntfPtr<IQ4X_ObjectList> variables = TDelphi_Unit::GetVariables(object);
    // The four loops fix the order within the list. With 2 variables, 3 constants, 1 other type
    // and 1 resource string, the constants take indexes 2 to 4, the type 5 and the resource string
    // 6.
    for (int i = 0; i < unit.VariableCount(); ++i) AddNamedModelItem<TDelphi_Variable>(*variables, *unit.GetVariable(i));
    for (int i = 0; i < unit.ConstantCount(); ++i) AddNamedModelItem<TDelphi_Constant>(*variables, *unit.GetConstant(i));
    for (int i = 0; i < unit.OtherTypeCount(); ++i)
        AddNamedModelItem<TDelphi_PlainType>(*variables, *unit.GetOtherType(i));
    for (int i = 0; i < unit.ResourceStringCount(); ++i)
        AddNamedModelItem<TDelphi_Resourcestring>(*variables, *unit.GetResourceString(i));
}

}  // namespace

// Adds one unit to an existing root without clearing anything or looking for a unit of the same
// name; adding the same unit twice gives two Unit objects. The new object is returned to the
// caller.
IntfPtr<IQ4X_Object> TqsDelphiModelBuilder::AddUnit(TOPascal_Unit* unit, IQ4X_Object* delphiCode) {
    QS_ASSERT(unit && delphiCode, kUnit);
    const KeptModelGenerationScope kept;
    const IntfPtr<IQ4X_Object> object = TDelphi_Unit::CreateInstance();
    TDelphi_DelphiCode::GetUnits(delphiCode)->Add(object.get());
    FillUnit(object.get(), *unit);
    return object;
}

void TqsDelphiModelBuilder::BuildModel(IQ4RUnitStructure* structure, IQ4XStatusReporter* reporter,
                                       IQ4X_Object* delphiCode) {
    QS_ASSERT(structure && reporter && delphiCode, kUnit);
    // The object-models service stays while the model is filled.
    const KeptModelGenerationScope kept;
    // Fetched once and used for all units, since they share the same owner.
    const IntfPtr<IQ4X_ObjectList> units = TDelphi_DelphiCode::GetUnits(delphiCode);
    QS_ASSERT(units, kUnit);
    reporter->SetMax(structure->UnitCount());
    reporter->SetPosition(0);
    for (int i = 0; i < structure->UnitCount(); ++i) {
        const TOPascal_Unit* unit = structure->GetUnit(i);
        const IntfPtr<IQ4X_Object> object = TDelphi_Unit::CreateInstance();
        units->Add(object.get());
        // The text is set before the unit is filled and the step made after it, so the reporter
        // names the unit in progress and counts only finished ones.
        reporter->SetStatusText(unit->Name);
        FillUnit(object.get(), *unit);
        reporter->StepPosition();
    }
}

// Must not run while a fill is still writing to the old tree; both callers wait for that first.
IntfPtr<IQ4X_Object> NewDelphiCode() {
    {
        // The inner block closes the log task before the check below. If the deletion throws,
        // Succeeded is not reached.
        TLogTask task("Clearing old ObjectModel");
        // Only DelphiCode objects are deleted directly; units and their contents go with them as
        // far as the relations cascade.
        TDelphi_DelphiCode::ObjectType()->DeleteAllInstances(true);
        task.Succeeded();
    }
    // The new root has to be the only DelphiCode object, so none may be left at this point.
    QS_ASSERT(TDelphi_DelphiCode::ObjectType()->GetInstanceCount(false) == 0, kUnit);
    return TDelphi_DelphiCode::CreateInstance();
}

IntfPtr<IQ4X_Object> BuildDelphiModel(IQ4RUnitStructure* structure, IQ4XStatusReporter* reporter) {
    QS_ASSERT(structure, kUnit);
    // Besides preventing a clash with a running fill, this raises a failure left by the previous
    // one, in which case the old model is not cleared and no new one is started.
    WaitForDelphiModel();
    // Obtained before the old model is deleted and held to the end, so the population can be read
    // from it after filling.
    const IntfPtr<IQ4X_ObjectModels> models = Q4X_GetObjectModels();
    QS_ASSERT(models, kUnit);
    const IntfPtr<IQ4X_Object> delphiCode = NewDelphiCode();
    const IntfPtr<TqsDelphiModelBuilder> builder(new TqsDelphiModelBuilder);
    builder->BuildModel(structure, reporter, delphiCode.get());
    TracepaneClient().WriteLine("UniversePopulation: " + std::to_string(models->GetUniversePopulation()));
    return delphiCode;
}

}  // namespace vessaro
