// The steps of the model test over the typed access to the Delphi model.

#include "objectmodel/apigen/object_model_test.h"

#include <string>

#include "foundation/logging/trace.h"
#include "objectmodel/delphimodel/delphi_model.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_models_access.h"

namespace vessaro {

void RunObjectModelTest1(IL1InternalTracepane& tracepane) {
    const IntfPtr<IQ4X_ObjectModels> models = Q4X_GetObjectModels();
    // Asks the models anew at each call, so every trace line shows the count at that moment.
    const auto population = [&] { return std::to_string(models->GetUniversePopulation()); };
    tracepane.EnterSection("Test1");
    tracepane.WriteLine("instances before: " + population());
    const IntfPtr<IQ4X_Object> delphiCode = TDelphi_DelphiCode::CreateInstance();
    tracepane.WriteLine("instances between: " + population());
    const IntfPtr<IQ4X_Object> unit = TDelphi_Unit::CreateInstance();
    tracepane.WriteLine("instances after: " + population());
    // Each name is read back through the property, so the trace shows what the model holds after
    // the change, first for a plain name and then for one with a dot.
    TDelphi_Unit::SetName(unit.get(), "Unit1");
    tracepane.WriteLine("unit.name: " + TDelphi_Unit::GetName(unit.get()));
    TDelphi_Unit::SetName(unit.get(), "Unit1.0");
    tracepane.WriteLine("unit.name: " + TDelphi_Unit::GetName(unit.get()));
    const IntfPtr<IQ4X_Object> aClass = TDelphi_Class::CreateInstance();
    // Links the class to the unit, so that the two class counts around the deletion show whether
    // it went with its unit.
    TDelphi_Unit::GetClasses(unit.get())->Add(aClass.get());
    tracepane.WriteLine("ClassCount before deleting unit: " +
                        std::to_string(TDelphi_Class::ObjectType()->GetInstanceCount(false)));
    // The call goes to the object type, not to the local unit, so units that were in the model
    // before the test are deleted too. The local pointers still hold their objects but are not
    // used after this.
    TDelphi_Unit::ObjectType()->DeleteAllInstances(true);
    tracepane.WriteLine("ClassCount after deleting unit: " +
                        std::to_string(TDelphi_Class::ObjectType()->GetInstanceCount(false)));
    tracepane.WriteLine("instances after DeleteUnits: " + population());
    tracepane.LeaveSection("Test1");
}

}  // namespace vessaro
