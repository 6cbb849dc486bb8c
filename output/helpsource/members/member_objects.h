/*
 * Owns the eleven objects through which templates read the current member or member-list entry,
 * and lends them out by reference. Code that writes a topic first sets the current item on one of
 * these objects and then executes a template that queries it, as the method group's enumeration
 * does with Method and AncestorMethod. State therefore stays in the objects between topics until
 * it is replaced or ResetCurrentItems runs. RegisterWith has to come before the name-only
 * accessors are used, because it finds the two objects that are not owned here.
 */
#pragma once
// The member objects of the help-source engine, owned together: "Property",
// "AncestorMethod", "Method", "MethodGroup", "Event", "EventType" and the
// member lists' "PMEClass", "PMEInterface", "PMEProperty", "PMEMethod" and
// "PMEEvent".

#include <memory>

namespace vessaro {

class TqsTemplatoEngine;
class TQ4R_TemplatoObject_AncestorMethod;
class TQ4R_TemplatoObject_Event;
class TQ4R_TemplatoObject_EventType;
class TQ4R_TemplatoObject_Method;
class TQ4R_TemplatoObject_MethodGroup;
class TQ4R_TemplatoObject_Property;
class TqsTemplatoLanguage_PMEClass;
class TqsTemplatoLanguage_PMEEvent;
class TqsTemplatoLanguage_PMEInterface;
class TqsTemplatoLanguage_PMEMethod;
class TqsTemplatoLanguage_PMEProperty;
class TqsTemplatoLanguage_NameOnlyObject;

class THelpSourceMemberObjects {
public:
    THelpSourceMemberObjects();
    // Declared here and defined where the member types are complete, because unique_ptr cannot
    // delete a type that is only forward declared.
    ~THelpSourceMemberObjects();
    THelpSourceMemberObjects(const THelpSourceMemberObjects&) = delete;
    THelpSourceMemberObjects& operator=(const THelpSourceMemberObjects&) = delete;

    // Registers each object under its name and finds the engine's
    // "Class_NameOnly" and "Interface_NameOnly" (asserted).
    void RegisterWith(TqsTemplatoEngine& engine);
    // Forgets every model object an earlier build left current.
    void ResetCurrentItems();

    TQ4R_TemplatoObject_Property& Property() const { return *property_; }
    TQ4R_TemplatoObject_AncestorMethod& AncestorMethod() const { return *ancestorMethod_; }
    TQ4R_TemplatoObject_Method& Method() const { return *method_; }
    TQ4R_TemplatoObject_MethodGroup& MethodGroup() const { return *methodGroup_; }
    TQ4R_TemplatoObject_Event& Event() const { return *event_; }
    TQ4R_TemplatoObject_EventType& EventType() const { return *eventType_; }
    TqsTemplatoLanguage_PMEClass& PMEClass() const { return *pmeClass_; }
    TqsTemplatoLanguage_PMEInterface& PMEInterface() const { return *pmeInterface_; }
    TqsTemplatoLanguage_PMEProperty& PMEProperty() const { return *pmeProperty_; }
    TqsTemplatoLanguage_PMEMethod& PMEMethod() const { return *pmeMethod_; }
    TqsTemplatoLanguage_PMEEvent& PMEEvent() const { return *pmeEvent_; }
    // The names of ancestors, subclasses and implementations.
    TqsTemplatoLanguage_NameOnlyObject& ClassNameOnly() const { return *classNameOnlyInUse_; }
    // Like ClassNameOnly, this dereferences a pointer that starts as null, so it may be called
    // only after RegisterWith has found the object.
    TqsTemplatoLanguage_NameOnlyObject& InterfaceNameOnly() const { return *interfaceNameOnlyInUse_; }

private:
    std::unique_ptr<TQ4R_TemplatoObject_Property> property_;
    std::unique_ptr<TQ4R_TemplatoObject_AncestorMethod> ancestorMethod_;
    std::unique_ptr<TQ4R_TemplatoObject_Method> method_;
    std::unique_ptr<TQ4R_TemplatoObject_MethodGroup> methodGroup_;
    std::unique_ptr<TQ4R_TemplatoObject_Event> event_;
    std::unique_ptr<TQ4R_TemplatoObject_EventType> eventType_;
    std::unique_ptr<TqsTemplatoLanguage_PMEClass> pmeClass_;
    std::unique_ptr<TqsTemplatoLanguage_PMEInterface> pmeInterface_;
    std::unique_ptr<TqsTemplatoLanguage_PMEProperty> pmeProperty_;
    std::unique_ptr<TqsTemplatoLanguage_PMEMethod> pmeMethod_;
    std::unique_ptr<TqsTemplatoLanguage_PMEEvent> pmeEvent_;
    // Neither pointer owns its object: both refer to objects of the engine and are usable only
    // while those exist.
    TqsTemplatoLanguage_NameOnlyObject* classNameOnlyInUse_ = nullptr;
    TqsTemplatoLanguage_NameOnlyObject* interfaceNameOnlyInUse_ = nullptr;
};

}  // namespace vessaro
