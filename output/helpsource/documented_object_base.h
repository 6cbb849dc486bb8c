#pragma once
// The base of the help-source objects that stand for a documented
// declaration: its summary, description and @-tags as the fifty queries
// every declaration object answers, and its topic id and link.

#include <string>
#include <vector>

#include "output/helpsource/q4r_object.h"
#include "sourceanalysis/doctags/javadoc_tags.h"

namespace vessaro {

class TqsDocumentedPersistentObject;
class TJavaDocTags;

// An object whose current item is declared in a unit.
class TqsTemplatoLanguage_Q4RPascalObject : public TqsTemplatoLanguage_Q4RObject {
public:
    // The name of the unit that declares the current item.
    virtual std::string GetUnitName() const = 0;
};

class TQ4R_TemplatoObject_Base : public TqsTemplatoLanguage_Q4RPascalObject {
public:
    // The names of the queries, in the order they are registered; the
    // "BaseObject" wrapper registers the same names.
    enum class TQueryKind { Text, Boolean, Enumerator };
    struct TQueryName {
        const char* name;
        TQueryKind kind;
    };
    static const TQueryName kQueryNames[];
    static const int kQueryCount;

    TQ4R_TemplatoObject_Base();

    std::string ClassName() const override { return "TQ4R_TemplatoObject_Base"; }

    // The current item's object; not owned, may be nil.
    TqsDocumentedPersistentObject* GetDocObject() const { return docObject_; }
    // Keeps the object and copies the contents of its first summary and
    // description tags.
    void SetDocObject(TqsDocumentedPersistentObject* object);
    const std::string& GetSummary() const { return summary_; }
    const std::string& GetDescription() const { return description_; }

    // Whether the object or one of its members carries a tag of the type.
    virtual bool HasSubItemWithTag(TJavaDocTagType type) const;
    // Without an override a bug entry and "Q4R BUG!" texts.
    virtual std::string GetTopicID();
    virtual std::string GetTopicURL();
    // Without an override the incomplete-class error.
    virtual std::string GetName() const;
    // The name, qualified by its unit when its topic id is: the later of two
    // units' declarations of one name ("UnitB.TFoo"), so that its title and
    // index entry tell it from the first.
    std::string GetDistinctName();
    virtual bool IsOverloaded() const { return false; }
    // The kind part of the example topic ids of the objects that are
    // current in "BaseObject" ("u", "c", "m_TOwner", ...); without an
    // override a developer warning and "unknown".
    virtual std::string ExampleTopicPrefix() const;

    // The doc tags of the current item; nil when it has none.
    TJavaDocTags* Tags() const;
    // "FILE:LINE:COLUMN" of the doc comment the current item's tags were
    // read from; empty when not known.
    std::string DocCommentPlace() const;
    bool HasTag(TJavaDocTagType type) const;
    int TagCount(TJavaDocTagType type) const;
    // The content of the first tag of the type; empty when there is none.
    std::string FirstTagContent(TJavaDocTagType type) const;
    bool HasAdditionalInfo() const;
    bool IsDeprecated() const;
    std::string ExampleTopicID() const;

    // The query registered for kQueryNames[index] by this class, which a
    // member a subclass registers under the same name never hides: what
    // looking the name up finds, without the look-up ("BaseObject" asks
    // these for every query a template makes of it).
    TqsTemplatoLanguage_MethodInvocation* TextQueryAt(int index) const {
        return queries_[static_cast<size_t>(index)].text;
    }
    TqsTemplatoLanguage_AtomicBooleanExpression* BooleanQueryAt(int index) const {
        return queries_[static_cast<size_t>(index)].boolean;
    }
    TqsTemplatoLanguage_Enumerator* EnumeratorAt(int index) const {
        return queries_[static_cast<size_t>(index)].enumerator;
    }

private:
    void RegisterQueries();
    // Writes a text of the current item as a doc comment's text at its place.
    void OutputOwnDocText(const std::string& text) const;
    // kQueryNames' members, in its order, as the kind each is.
    struct TQuery {
        TqsTemplatoLanguage_MethodInvocation* text = nullptr;
        TqsTemplatoLanguage_AtomicBooleanExpression* boolean = nullptr;
        TqsTemplatoLanguage_Enumerator* enumerator = nullptr;
    };
    std::vector<TQuery> queries_;
    // Each tag of the type's group through the receiving object.
    template <class Receiver>
    void EnumTags(TJavaDocTagType type, Receiver& receiver, TqsCompiledTemplate& itemTemplate);

    TqsDocumentedPersistentObject* docObject_ = nullptr;
    std::string summary_;
    std::string description_;
};

}  // namespace vessaro
