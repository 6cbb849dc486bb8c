#pragma once
// The common part of classes and interfaces: ancestor, method groups,
// properties and events, and the member queries of help builds.

#include <memory>
#include <string>
#include <string_view>

#include "sourceanalysis/model/opascal_named_object.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/owned_name_list.h"

namespace vessaro {

class IQ4RIncludeCalculator;
class TOPascal_ClassImplementation;
class TOPascal_Event;
class TOPascal_MethodGroup;
class TOPascal_Property;

class TOPascal_StructuredType : public TOPascal_UnitLevelNamedSemanticObject {
public:
    static constexpr std::string_view kClassName = "TOPascal_StructuredType";
    std::string_view ClassName() const override { return kClassName; }
};

class TOPascal_ClassOrInterface : public TOPascal_StructuredType {
public:
    static constexpr std::string_view kClassName = "TOPascal_ClassOrInterface";

    TOPascal_ClassOrInterface();
    ~TOPascal_ClassOrInterface() override;

    std::string_view ClassName() const override { return kClassName; }
    // Writing sorts the member lists first; reading sets their owners.
    void ReadWrite(IqsFiler& filer) override;
    // Own tags, then those of the matching member items.
    void TakeUnitDocTags(UnitDocItem* item) override;
    bool HasTagInTree(TJavaDocTagType type) const override;
    // Sets the completer's type name, then visits the own tags, properties,
    // method groups and events.
    void VisitDocTags(IqsSeeTagCompleter& completer) override;

    // The linked ancestor; null when none is linked.
    virtual TOPascal_ClassOrInterface* GetAncestor() const = 0;
    virtual bool IsClass() const = 0;
    // Sorts the lists that linking fills.
    virtual void SortLinks() = 0;
    // Appends the linked ancestors under their names, nearest first, then
    // the name (without object) of the first ancestor that is not linked.
    virtual void GetAncestors(TStringList* list) const;
    // The same names without objects: each linked ancestor's name, nearest
    // first, then the declared ancestor name of the last one when it is not
    // empty. The help templates print this chain.
    void CollectAncestorNames(TStringList* list) const;

    int PropertyCount() const { return properties_->Count(); }
    TOPascal_Property* GetProperty(int index) const;
    int MethodGroupCount() const { return ListCount(methodGroups_.get()); }
    TOPascal_MethodGroup* GetMethodGroup(int index) const;
    int EventCount() const { return events_->Count(); }
    TOPascal_Event* GetEvent(int index) const;

    // Append under the name and set the member's owner.
    TOPascal_Property* AddProperty(std::unique_ptr<TOPascal_Property> property);
    TOPascal_Event* AddEvent(std::unique_ptr<TOPascal_Event> event);
    // Into the group of that name (ignoring case), made when missing.
    TOPascal_Method* AddMethod(const std::string& name, std::unique_ptr<TOPascal_Method> method);

    TOPascal_MethodGroup* FindMethodGroup(std::string_view name) const;
    // Binary search; the method groups must be sorted.
    TOPascal_MethodGroup* BisectMethodGroup(std::string_view name) const;
    // The property of that name, else (with alsoEvents) the event, with
    // isEvent true; null if neither.
    TOPascal_Property* FindPropertyOrEvent(std::string_view name, bool alsoEvents, bool& isEvent) const;
    TOPascal_Method* FindMethodInType(std::string_view name, std::string_view signature, bool allowSingle) const;

    // An included member of a visibility in the set.
    bool HasIncludedPropertyWithVisibility(TOPascal_Visibilities visibilities) const;
    bool HasIncludedMethodWithVisibility(TOPascal_Visibilities visibilities) const;
    bool HasIncludedEventWithVisibility(TOPascal_Visibilities visibilities) const;

    // The calculator accepts an own member, or (with searchAncestors) one of
    // an ancestor.
    bool HasPropertiesToDisplay(IQ4RIncludeCalculator* calculator, bool searchAncestors) const;
    bool HasMethodsToDisplay(IQ4RIncludeCalculator* calculator, bool searchAncestors) const;
    bool HasEventsToDisplay(IQ4RIncludeCalculator* calculator, bool searchAncestors) const;
    // Appends the included members the calculator accepts, own first, then
    // (withAncestors) the ancestors'; with skipExisting a name already in the
    // list is left out, so a descendant's member hides the ancestor's.
    // Returns the number appended.
    int CollectProperties(TStringList* list, IQ4RIncludeCalculator* calculator, bool skipExisting,
                          bool withAncestors) const;
    int CollectMethodGroups(TStringList* list, IQ4RIncludeCalculator* calculator, bool skipExisting,
                            bool withAncestors) const;
    int CollectEvents(TStringList* list, IQ4RIncludeCalculator* calculator, bool skipExisting,
                      bool withAncestors) const;

    void MarkAsComponent();
    bool IsComponent() const;
    bool IsStandardClass() const { return !IsComponent(); }
    // Frees the method groups and leaves the object without the list.
    void ReleaseMethodGroups();
    // What ReleaseMethodGroups frees, taken out for the caller to free.
    TOwnedNameList TakeMethodGroups();

    void BuildGroupDocTags();
    // Bodies from the class implementation of the same name.
    void AttachImplementation(const TOPascal_ClassImplementation& implementation);
    void ClearImplementationTexts();

    // "TObject" or "IUnknown" until the parser sets the declared ancestor.
    std::string AncestorName;

private:
    TOwnedNameList methodGroups_;
    TOwnedNameList properties_;
    TOwnedNameList events_;
};

}  // namespace vessaro
