/*
 * Builds a new unit before each test and keeps pointers to its main types, so that tests can pick
 * members by name. The static helpers fill a member, hand it to a class or interface and return
 * the pointer its owner gives back, through which SetUp adds specifiers and flags. Types refer to
 * ancestors and interfaces by plain strings, in one case before the named type is added, so Link
 * has to come last. The texts the tests expect depend on the names, order and visibilities set
 * here.
 */
#pragma once
// A small linked model for the member and class objects' tests: unit
// Shapes with the event type TNotifyEvent, the classes TA (from TObject,
// not in the model), TB (from TA, a component implementing IFoo and IBar),
// TC (from TB, without members) and the hidden THidden (implementing IHid),
// and the interfaces IBase, IFoo (from IBase) and IHid.

#include <memory>
#include <string>

#include "output/helpsource/tests/helpsource_fixture.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"

namespace vessaro::testing_support {

struct MemberModelTest : HelpSourceTest {
    // Borrowed pointers into the model: the objects were handed over as unique_ptr, so nothing
    // here deletes them. They are null until SetUp has run.
    TOPascal_Unit* unit = nullptr;
    TOPascal_Class* ta = nullptr;
    TOPascal_Class* tb = nullptr;
    TOPascal_Interface* ifoo = nullptr;
    TOPascal_Interface* ibase = nullptr;
    TOPascal_Class* tc = nullptr;

    static TOPascal_Property* AddProperty(TOPascal_ClassOrInterface& owner, const std::string& name,
                                          const std::string& type, TOPascal_Visibility visibility) {
        auto property = std::make_unique<TOPascal_Property>();
        property->Name = name;
        property->PropertyType = type;
        property->Visibility = visibility;
        return owner.AddProperty(std::move(property));
    }
    static TOPascal_Event* AddEvent(TOPascal_ClassOrInterface& owner, const std::string& name,
                                    const std::string& type, TOPascal_Visibility visibility) {
        auto event = std::make_unique<TOPascal_Event>();
        event->Name = name;
        event->PropertyType = type;
        event->Visibility = visibility;
        return owner.AddEvent(std::move(event));
    }
    // The name goes to the owner as an argument and is not set on the method here, unlike in
    // AddProperty and AddEvent. Without further arguments the result is a static procedure.
    static TOPascal_Method* AddMethod(TOPascal_ClassOrInterface& owner, const std::string& name,
                                      const std::string& parameters, TOPascal_Visibility visibility,
                                      TOPascal_Binding binding = TOPascal_Binding::Static,
                                      TOPascal_RoutineKind kind = TOPascal_RoutineKind::Procedure) {
        auto method = std::make_unique<TOPascal_Method>();
        method->Parameters = parameters;
        // The parameter text doubles as the signature, so the two Draw overloads of TB differ: one
        // signature is empty, the other is "Count: Integer".
        method->Signature = parameters;
        method->Visibility = visibility;
        method->Binding = binding;
        method->Kind = kind;
        return owner.AddMethod(name, std::move(method));
    }
    TOPascal_Class* AddClass(const std::string& name, const std::string& ancestor) {
        auto added = std::make_unique<TOPascal_Class>();
        added->Name = name;
        added->AncestorName = ancestor;
        return unit->AddClass(name, std::move(added));
    }

    TOPascal_Interface* AddInterface(const std::string& name, const std::string& ancestor) {
        auto added = std::make_unique<TOPascal_Interface>();
        added->Name = name;
        added->AncestorName = ancestor;
        return unit->AddInterface(name, std::move(added));
    }

    void SetUp() override {
        HelpSourceTest::SetUp();
        unit = AddUnit("Shapes");
        auto notify = std::make_unique<TOPascal_EventType>();
        notify->Name = "TNotifyEvent";
        notify->IsProcedure = 1;
        // Stored without parentheses; the tests expect them in the output, as in
        // TNotifyEvent(Sender: TObject).
        notify->Parameters = "Sender: TObject";
        unit->AddEventType(std::move(notify));

        using V = TOPascal_Visibility;
        ta = AddClass("TA", "TObject");
        TOPascal_Property* color = AddProperty(*ta, "Color", "Integer", V::Public);
        color->ReadSpecifier = "FColor";
        color->WriteSpecifier = "SetColor";
        color->DefaultValue = "0";
        AddProperty(*ta, "Hidden", "Integer", V::Private)->ReadSpecifier = "FHidden";
        // Virtual here and overridden in TB, so that TB.Paint has an ancestor method to find.
        AddMethod(*ta, "Paint", "", V::Public, TOPascal_Binding::Virtual);
        AddEvent(*ta, "OnClick", "TNotifyEvent", V::Published);

        tb = AddClass("TB", "TA");
        TOPascal_Property* items = AddProperty(*tb, "Items", "string", V::Public);
        // Stored without brackets, which the output adds: [Index: Integer].
        items->IndexParameters = "Index: Integer";
        items->ReadSpecifier = "GetItem";
        items->WriteSpecifier = "SetItem";
        items->IsDefaultArrayProperty = true;
        // Raises the visibility from public to published and leaves out type and specifiers, so
        // queries on it meet an empty type and an empty specifier list.
        TOPascal_Property* redeclared = AddProperty(*tb, "Color", "", V::Published);
        redeclared->IsRedeclaration = true;
        TOPascal_Property* outer = AddProperty(*tb, "Outer", "IFoo", V::Protected);
        outer->ReadSpecifier = "FOuter";
        // IBar is named here and below but never added to the model, so the output has to work
        // from the name alone.
        outer->ImplementsList = "IFoo,IBar";
        AddMethod(*tb, "Paint", "", V::Public, TOPascal_Binding::Override);
        // Both Draw methods land in one group, in this order: index 0 is the protected procedure,
        // index 1 the public function.
        AddMethod(*tb, "Draw", "", V::Protected);
        AddMethod(*tb, "Draw", "Count: Integer", V::Public, TOPascal_Binding::Static, TOPascal_RoutineKind::Function)
            ->ResultType = "Boolean";
        // The unit declares no such event type, so looking it up finds nothing even with a
        // provider set.
        AddEvent(*tb, "OnMissing", "TUnknownEvent", V::Public);
        tb->AddImplementedInterfaceName("IFoo");
        tb->AddImplementedInterfaceName("IBar");

        tb->MarkAsComponent();
        tc = AddClass("TC", "TB");
        TOPascal_Class* hidden = AddClass("THidden", "TC");
        hidden->GetOrCreateDocTags()->AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::Hide, "", ""));
        hidden->AddImplementedInterfaceName("IHid");

        ibase = AddInterface("IBase", "IUnknown");
        AddMethod(*ibase, "Reset", "", V::Public);
        AddProperty(*ibase, "Count", "Integer", V::Public)->ReadSpecifier = "GetCount";
        ifoo = AddInterface("IFoo", "IBase");
        AddMethod(*ifoo, "Paint", "", V::Public);
        AddProperty(*ifoo, "Size", "Integer", V::Public)->ReadSpecifier = "GetSize";
        AddInterface("IHid", "IUnknown");
        // Runs after the last type is added: TB names IFoo before that interface exists, so an
        // earlier call could not find it.
        structure->Link();
    }
};

}  // namespace vessaro::testing_support
