#pragma once
// Binary unit docs: a unit-documentation file ("QSUnitDoc") read into a
// compact form, one item per documented unit-level declaration and member,
// each holding the @-tags read from its documentation elements. The
// parsed-unit cache stores them (ReadWrite, or ReadWriteFiltered for a
// subset of tag types); a build pushes their tags into the semantic model of
// the parsed unit (TransferUnitDocTags).
//
// Item lists are name lists that own their items and compare names without
// regard to case; they are sorted once read, so look-ups bisect.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/persistence/persistent_object.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/doctags/unit_doc_item.h"
#include "sourceanalysis/model/owned_name_list.h"

namespace vessaro {

class IqsFiler;
class TOPascal_Unit;
class TSGML_element;
class TqsDocumentedPersistentObject;
enum class UnitDocContainerKind : std::uint8_t;

class TqsUnitDocItem : public TqsNamedPersistentObject, public UnitDocItem {
public:
    static constexpr std::string_view kClassName = "TqsUnitDocItem";

    TqsUnitDocItem();
    ~TqsUnitDocItem() override;

    // A plain item (type, variable, constant, property, event): its name from
    // the attribute Name, a hide tag when Exclude is given as true, the tags
    // of its documentation elements and the text of its first SeeAlso child.
    static std::unique_ptr<TqsUnitDocItem> CreateFromElement(const TSGML_element& element);

    std::string_view ClassName() const override { return kClassName; }
    // Short-string name, medium-string see-also text, the optional tag list.
    void ReadWrite(IqsFiler& filer) override;
    // Short-string name, then word 1 and the tags of the types in the set
    // when the item has one of them, else word 0. Reading keeps only those.
    virtual void ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types);
    // Classifies and reads every child element of the element.
    virtual void ReadFromElement(const TSGML_element& element);
    // Gives the item's tags to the model object (which must not be null),
    // keeping the model's tags of types the item lacks (an item without tags
    // leaves a model object that has some as it is), then continues with the
    // item's lists.
    virtual void TransferDocTagsTo(TqsDocumentedPersistentObject* target);
    // Tags of the type below the item (in its lists); false for a plain item.
    virtual bool HasTagInTree(TJavaDocTagType type) const;

    std::string Name() const { return TqsNamedPersistentObject::GetName(); }
    // Null when the item has no tags.
    TJavaDocTags* Tags() const { return tags_.get(); }
    TJavaDocTags* GetOrCreateTags();

    // What the semantic model asks of the items it takes tags from.
    std::unique_ptr<TJavaDocTags> TakeTags() override;
    UnitDocItem* FindItem(UnitDocItemList list, std::string_view name) override;
    int OverloadItemCount() const override { return 0; }
    UnitDocItem* GetOverloadItem(int index) override;
    UnitDocItem* FindOverloadItem(std::string_view text, bool byParams) override;

    // The markup of the item's SeeAlso element wrapped in a group with a
    // 10-point font; empty when it has none.
    std::string SeeAlsoText;

protected:
    // Name, hide tag and child elements, as a plain item is read.
    void ReadPlainItem(const TSGML_element& element);
    // The first SeeAlso child, wrapped; empty without one.
    void ReadSeeAlsoText(const TSGML_element& element);
    // Classifies one child element: Exclude given as true adds a hide tag,
    // documentation elements add tags to this item, a container is handed
    // to ReadContainer.
    void ClassifyAndRead(const TSGML_element& element);
    // A container element met among the children; a plain item ignores it.
    virtual void ReadContainer(UnitDocContainerKind kind, const TSGML_element& element);

private:
    std::unique_ptr<TJavaDocTags> tags_;
};

// One overload of a routine or method; its key in the group is Params.
class TqsUnitDocItem_MethodOrRoutine : public TqsUnitDocItem {
public:
    static constexpr std::string_view kClassName = "TqsUnitDocItem_MethodOrRoutine";

    std::string_view ClassName() const override { return kClassName; }
    std::string GetName() const override { return Params; }
    // The item record, then the medium-string Params.
    void ReadWrite(IqsFiler& filer) override;
    void ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) override;

    // The attribute Params with entity references expanded.
    std::string Params;

protected:
    void ReadOverload(const TSGML_element& element);
};

class TqsUnitDocItem_Routine : public TqsUnitDocItem_MethodOrRoutine {
public:
    static constexpr std::string_view kClassName = "TqsUnitDocItem_Routine";
    std::string_view ClassName() const override { return kClassName; }
    static std::unique_ptr<TqsUnitDocItem_Routine> CreateFromElement(const TSGML_element& element);
};

class TqsUnitDocItem_Method : public TqsUnitDocItem_MethodOrRoutine {
public:
    static constexpr std::string_view kClassName = "TqsUnitDocItem_Method";
    std::string_view ClassName() const override { return kClassName; }
    static std::unique_ptr<TqsUnitDocItem_Method> CreateFromElement(const TSGML_element& element);
};

// The overload items of one routine or method name, keyed by their Params.
class TqsUnitDoc_MethodOrRoutineGroup : public TqsUnitDocItem {
public:
    static constexpr std::string_view kClassName = "TqsUnitDoc_MethodOrRoutineGroup";

    TqsUnitDoc_MethodOrRoutineGroup();
    ~TqsUnitDoc_MethodOrRoutineGroup() override;

    std::string_view ClassName() const override { return kClassName; }
    // The item record, then the overloads.
    void ReadWrite(IqsFiler& filer) override;
    void ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) override;
    // The group's own tags stay; the overloads are matched to the model
    // group's overloads (the target must be a routine or method group).
    void TransferDocTagsTo(TqsDocumentedPersistentObject* target) override;
    bool HasTagInTree(TJavaDocTagType type) const override;

    int Count() const { return overloads_->Count(); }
    TqsUnitDocItem_MethodOrRoutine* GetItem(int index) const;
    // Inserted at the sorted place of its Params.
    TqsUnitDocItem_MethodOrRoutine* AddOverload(std::unique_ptr<TqsUnitDocItem_MethodOrRoutine> overload);
    // Without byParams the first item (null when empty); with it the item
    // whose key is the text (bisection), else the first whose Params equal
    // the text once white space is removed from both, ignoring case; null
    // when none.
    TqsUnitDocItem_MethodOrRoutine* FindOverload(std::string_view text, bool byParams) const;
    const TStringList& Overloads() const { return *overloads_; }

    int OverloadItemCount() const override { return Count(); }
    UnitDocItem* GetOverloadItem(int index) override { return GetItem(index); }
    UnitDocItem* FindOverloadItem(std::string_view text, bool byParams) override {
        return FindOverload(text, byParams);
    }

private:
    TOwnedNameList overloads_;
};

class TqsUnitDoc_RoutineGroup : public TqsUnitDoc_MethodOrRoutineGroup {
public:
    static constexpr std::string_view kClassName = "TqsUnitDoc_RoutineGroup";
    std::string_view ClassName() const override { return kClassName; }
};

class TqsUnitDoc_MethodGroup : public TqsUnitDoc_MethodOrRoutineGroup {
public:
    static constexpr std::string_view kClassName = "TqsUnitDoc_MethodGroup";
    std::string_view ClassName() const override { return kClassName; }
};

class TqsUnitDoc_ClassOrInterface : public TqsUnitDocItem {
public:
    static constexpr std::string_view kClassName = "TqsUnitDoc_ClassOrInterface";

    TqsUnitDoc_ClassOrInterface();
    ~TqsUnitDoc_ClassOrInterface() override;

    std::string_view ClassName() const override { return kClassName; }
    // The item record, then the properties, method groups and events.
    void ReadWrite(IqsFiler& filer) override;
    void ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) override;
    // Own tags, then the members against the model's properties, method
    // groups and events (the target must be a class or interface).
    void TransferDocTagsTo(TqsDocumentedPersistentObject* target) override;
    bool HasTagInTree(TJavaDocTagType type) const override;
    UnitDocItem* FindItem(UnitDocItemList list, std::string_view name) override;

    // Bisection; null when absent.
    TqsUnitDoc_MethodGroup* FindMethodGroup(std::string_view name) const;

    const TStringList& Properties() const { return *properties_; }
    const TStringList& MethodGroups() const { return *methodGroups_; }
    const TStringList& Events() const { return *events_; }

protected:
    // Properties, Methods and Events containers; others are ignored.
    void ReadContainer(UnitDocContainerKind kind, const TSGML_element& element) override;
    void SortMembers();

private:
    TOwnedNameList properties_;
    TOwnedNameList methodGroups_;
    TOwnedNameList events_;
};

class TqsUnitDoc_Interface : public TqsUnitDoc_ClassOrInterface {
public:
    static constexpr std::string_view kClassName = "TqsUnitDoc_Interface";
    std::string_view ClassName() const override { return kClassName; }
    // As a class without Image and Type; the name must not be empty; the
    // SeeAlso text is not read.
    static std::unique_ptr<TqsUnitDoc_Interface> CreateFromElement(const TSGML_element& element);
};

class TqsUnitDoc_Class : public TqsUnitDoc_ClassOrInterface {
public:
    static constexpr std::string_view kClassName = "TqsUnitDoc_Class";

    std::string_view ClassName() const override { return kClassName; }
    // The class-or-interface record, then the medium-string Image and the
    // byte IsComponent. The filtered record has neither.
    void ReadWrite(IqsFiler& filer) override;
    static std::unique_ptr<TqsUnitDoc_Class> CreateFromElement(const TSGML_element& element);

    // The attribute Image.
    std::string Image;
    // The attribute Type is "Component" (in any case).
    bool IsComponent = false;
};

// The unit doc itself, with its declaration lists.
class TqsBinaryUnitDoc : public TqsUnitDocItem {
public:
    static constexpr std::string_view kClassName = "TqsBinaryUnitDoc";

    // An empty unit doc, as reading from a stored form begins.
    TqsBinaryUnitDoc();
    ~TqsBinaryUnitDoc() override;

    // Reads a unit-documentation file. A file that does not load stops
    // silently (EAbort); a member container directly under the root raises
    // the internal error "Unhandled case.". A file whose root does not say
    // ExplicitSummary is true has its summaries split from the descriptions.
    static std::unique_ptr<TqsBinaryUnitDoc> Create(const std::string& fileName, const std::string& name = {});

    std::string_view ClassName() const override { return kClassName; }
    // The item record, then Classes, Interfaces, RoutineGroups, Types,
    // Variables, Constants and ResourceStrings.
    void ReadWrite(IqsFiler& filer) override;
    void ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) override;
    // The target must be a unit: own tags, then every list against the
    // unit's list of the same kind, by name.
    void TransferDocTagsTo(TqsDocumentedPersistentObject* target) override;
    bool HasTagInTree(TJavaDocTagType type) const override;
    UnitDocItem* FindItem(UnitDocItemList list, std::string_view name) override;

    // Bisection; null when absent.
    TqsUnitDoc_RoutineGroup* FindRoutineGroup(std::string_view name) const;

    const TStringList& Classes() const { return *classes_; }
    const TStringList& Interfaces() const { return *interfaces_; }
    const TStringList& RoutineGroups() const { return *routineGroups_; }
    const TStringList& Types() const { return *types_; }
    const TStringList& Variables() const { return *variables_; }
    const TStringList& Constants() const { return *constants_; }
    // Never filled from a file; kept for the stored form.
    const TStringList& ResourceStrings() const { return *resourceStrings_; }

    // True once the summaries are separate elements; not stored (a unit doc
    // read back from a stream has it true).
    bool ExplicitSummary = true;

protected:
    void ReadContainer(UnitDocContainerKind kind, const TSGML_element& element) override;

private:
    TOwnedNameList classes_;
    TOwnedNameList interfaces_;
    TOwnedNameList routineGroups_;
    TOwnedNameList types_;
    TOwnedNameList variables_;
    TOwnedNameList constants_;
    TOwnedNameList resourceStrings_;
};

// The unit doc's TransferDocTagsTo(unit).
void TransferUnitDocTags(TqsBinaryUnitDoc* binaryUnitDoc, TOPascal_Unit* unit);

}  // namespace vessaro
