// The queries every documented declaration answers: its texts, its tags and
// the enumerations of its tags through the doc-tag objects.

#include "output/helpsource/documented_object_base.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/categoryobjects/category_objects.h"
#include "output/helpsource/doc_paragraphs.h"
#include "output/helpsource/doc_tag_objects.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"
#include "sourceanalysis/doctags/documented_object.h"
#include "sourceanalysis/model/opascal_named_object.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

using T = TJavaDocTagType;
using K = TQ4R_TemplatoObject_Base::TQueryKind;

// Gives each documented declaration a common set of template queries, answered from the doc tags
// of the object last passed to SetDocObject. Construction registers the queries as lambdas, sorts
// them and then looks each one up by name to fill a table parallel to kQueryNames. Summary and
// description are copied when the object is set, while other tag queries look at the tags when
// asked. Tag enumerators pass each tag to a receiver owned by the engine and run the item template
// on it. Derived classes supply the name, topic ID and URL.
constexpr const char* kUnknownExampleKind = "Couldn't find out what kind of object is requesting ExampleTopicID";

}  // namespace

// Puts the unit name in front when the topic ID itself ends with unit and name. With unit "Lists"
// and name "TList", an ID ending in "lists.tlist" gives "Lists.TList"; any other ID gives "TList".
// The comparison ignores case, but the result keeps the case of both names.
std::string TQ4R_TemplatoObject_Base::GetDistinctName() {
    const std::string name = GetName();
    const std::string qualified = AnsiLowerCase(GetUnitName() + "." + name);
    return AnsiLowerCase(GetTopicID()).ends_with(qualified) ? GetUnitName() + "." + name : name;
}

// The order matters: row i describes element i of queries_. Each name must also be registered in
// RegisterQueries, or the constructor's assertion fails, so a query is added or renamed in both
// places.
const TQ4R_TemplatoObject_Base::TQueryName TQ4R_TemplatoObject_Base::kQueryNames[] = {
    {"Name", K::Text},
    {"DistinctName", K::Text},
    {"Summary", K::Text},
    {"Description", K::Text},
    {"SeeAlso", K::Text},
    {"ExampleTopicID", K::Text},
    {"TopicID", K::Text},
    {"TopicURL", K::Text},
    {"DocumentedResult", K::Text},
    {"DeprecatedExplanation", K::Text},
    {"RequiredProperties", K::Text},
    {"RequiredEvents", K::Text},
    {"CPPDeclaration", K::Text},
    {"CustomID", K::Text},
    {"HasDocumentedParameters", K::Boolean},
    {"HasDocumentedResult", K::Boolean},
    {"HasDescription", K::Boolean},
    {"HasSummary", K::Boolean},
    {"HasSeeAlso", K::Boolean},
    {"HasDocumentedExceptions", K::Boolean},
    {"HasBugs", K::Boolean},
    {"HasTodos", K::Boolean},
    {"HasAdditionalInfo", K::Boolean},
    {"IsDeprecated", K::Boolean},
    {"HasRequiredProperties", K::Boolean},
    {"HasRequiredEvents", K::Boolean},
    {"HasCPPDeclaration", K::Boolean},
    {"IsOverloaded", K::Boolean},
    {"HasPreconditions", K::Boolean},
    {"HasMultiplePreconditions", K::Boolean},
    {"HasPostconditions", K::Boolean},
    {"HasMultiplePostconditions", K::Boolean},
    {"HasAuthors", K::Boolean},
    {"HasMultipleAuthors", K::Boolean},
    {"HasExamples", K::Boolean},
    {"HasMoreThanOneExample", K::Boolean},
    {"HasCategories", K::Boolean},
    {"HasCustomID", K::Boolean},
    {"HasSubItemWithBug", K::Boolean},
    {"HasSubItemWithTodo", K::Boolean},
    {"HasSubItemWithExample", K::Boolean},
    {"EnumDocumentedParameters", K::Enumerator},
    {"EnumDocumentedExceptions", K::Enumerator},
    {"EnumBugs", K::Enumerator},
    {"EnumTodos", K::Enumerator},
    {"EnumSeeAlso", K::Enumerator},
    {"EnumExamples", K::Enumerator},
    {"EnumCategories", K::Enumerator},
    {"EnumPreconditions", K::Enumerator},
    {"EnumPostconditions", K::Enumerator},
    {"EnumAuthors", K::Enumerator},
};
const int TQ4R_TemplatoObject_Base::kQueryCount = static_cast<int>(std::size(kQueryNames));

// The three steps depend on each other: members must be registered and sorted before they are
// looked up. The lambdas call virtual methods such as GetName only when a query runs, when the
// derived object is complete.
TQ4R_TemplatoObject_Base::TQ4R_TemplatoObject_Base() {
    RegisterQueries();
    SortMembers();
    queries_.reserve(static_cast<size_t>(kQueryCount));
    for (int i = 0; i < kQueryCount; ++i) {
        TObject* query = FindMember(kQueryNames[i].name);
        QS_ASSERT(query, "TQ4R_TemplatoObject_Base");
        // A cast that does not fit the member's class gives null, so the pointer to use is the one
        // for the kind in the same row of kQueryNames.
        queries_.push_back({dynamic_cast<TqsTemplatoLanguage_MethodInvocation*>(query),
                            dynamic_cast<TqsTemplatoLanguage_AtomicBooleanExpression*>(query),
                            dynamic_cast<TqsTemplatoLanguage_Enumerator*>(query)});
    }
}

void TQ4R_TemplatoObject_Base::RegisterQueries() {
    // Every text may be the author's (a tag's, a summary): written as a doc
    // comment's text, at its comment's place.
    auto text = [this](const char* name, std::function<std::string()> result) {
        // The function is moved into the registered lambda, which outlives this method and the
        // helper.
        RegisterTextQuery(name, [this, result = std::move(result)] { OutputOwnDocText(result()); });
    };
    // Capturing the helper by reference is sound because firstTag runs only within this method;
    // what it registers captures just this and the type.
    auto firstTag = [this, &text](const char* name, T type) {
        text(name, [this, type] { return FirstTagContent(type); });
    };
    auto hasTag = [this](const char* name, T type) { RegisterBooleanQuery(name, [this, type] { return HasTag(type); }); };
    // True from the second tag on: one author gives false, two give true.
    auto several = [this](const char* name, T type) {
        RegisterBooleanQuery(name, [this, type] { return TagCount(type) > 1; });
    };
    auto subItem = [this](const char* name, T type) {
        RegisterBooleanQuery(name, [this, type] { return HasSubItemWithTag(type); });
    };
    text("Name", [this] { return GetName(); });
    text("DistinctName", [this] { return GetDistinctName(); });
    text("Summary", [this] { return summary_; });
    // Paragraph marks are added on output only, so description_ stays as written and
    // HasAdditionalInfo compares lengths without them.
    text("Description", [this] { return MarkDescriptionParagraphs(description_); });
    // Writes a trace line and no text. It must stay registered as long as kQueryNames lists it;
    // the entries themselves come from EnumSeeAlso.
    RegisterTextQuery("SeeAlso", [this] {
        TracepaneClient().WriteInContext("Not meant to be called anymore", ClassName() + ".GetSeeAlso");
    });
    text("ExampleTopicID", [this] { return ExampleTopicID(); });
    text("TopicID", [this] { return GetTopicID(); });
    text("TopicURL", [this] { return GetTopicURL(); });
    firstTag("DocumentedResult", T::Result);
    firstTag("DeprecatedExplanation", T::Deprecated);
    firstTag("RequiredProperties", T::ReqProps);
    firstTag("RequiredEvents", T::ReqEvents);
    firstTag("CPPDeclaration", T::CPP);
    firstTag("CustomID", T::CustomID);
    hasTag("HasDocumentedParameters", T::Param);
    hasTag("HasDocumentedResult", T::Result);
    RegisterBooleanQuery("HasDescription", [this] { return !description_.empty(); });
    RegisterBooleanQuery("HasSummary", [this] { return !summary_.empty(); });
    hasTag("HasSeeAlso", T::SeeAlso);
    hasTag("HasDocumentedExceptions", T::Exception);
    hasTag("HasBugs", T::Bug);
    hasTag("HasTodos", T::Todo);
    RegisterBooleanQuery("HasAdditionalInfo", [this] { return HasAdditionalInfo(); });
    RegisterBooleanQuery("IsDeprecated", [this] { return IsDeprecated(); });
    hasTag("HasRequiredProperties", T::ReqProps);
    hasTag("HasRequiredEvents", T::ReqEvents);
    hasTag("HasCPPDeclaration", T::CPP);
    RegisterBooleanQuery("IsOverloaded", [this] { return IsOverloaded(); });
    // Registered by hand instead of through hasTag, for the trace line; the answer is the same.
    RegisterBooleanQuery("HasPreconditions", [this] {
        const bool found = HasTag(T::Precondition);
        if (found) TracepaneClient().WriteLine("Found pre!");
        return found;
    });
    several("HasMultiplePreconditions", T::Precondition);
    RegisterBooleanQuery("HasPostconditions", [this] {
        const bool found = HasTag(T::Postcondition);
        if (found) TracepaneClient().WriteLine("Found post!");
        return found;
    });
    several("HasMultiplePostconditions", T::Postcondition);
    hasTag("HasAuthors", T::Author);
    several("HasMultipleAuthors", T::Author);
    hasTag("HasExamples", T::Example);
    several("HasMoreThanOneExample", T::Example);
    hasTag("HasCategories", T::Category);
    hasTag("HasCustomID", T::CustomID);
    subItem("HasSubItemWithBug", T::Bug);
    subItem("HasSubItemWithTodo", T::Todo);
    subItem("HasSubItemWithExample", T::Example);
    // The receiver argument is a function that picks the engine's object for this tag type. It is
    // called when the enumerator runs, so the engine need not be reachable during construction.
    auto tagEnumerator = [this](const char* name, T type, auto receiver) {
        RegisterEnumerator(name, [this, type, receiver](TqsCompiledTemplate& itemTemplate) {
            EnumTags(type, receiver(HelpSourceEngine()), itemTemplate);
        });
    };
    // The return type must be a reference. With plain auto the tag would be set in a copy, and the
    // item template would read the engine's unchanged object.
    tagEnumerator("EnumDocumentedParameters", T::Param,
                  [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.DocumentedParameter(); });
    tagEnumerator("EnumDocumentedExceptions", T::Exception,
                  [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.DocumentedException(); });
    tagEnumerator("EnumBugs", T::Bug, [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.Bug(); });
    tagEnumerator("EnumTodos", T::Todo, [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.Todo(); });
    tagEnumerator("EnumSeeAlso", T::SeeAlso, [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.SeeAlso(); });
    tagEnumerator("EnumExamples", T::Example, [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.Example(); });
    tagEnumerator("EnumCategories", T::Category, [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.Category(); });
    // Preconditions and postconditions share one receiver, whose SetFromTag accepts both types.
    tagEnumerator("EnumPreconditions", T::Precondition,
                  [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.Constraint(); });
    tagEnumerator("EnumPostconditions", T::Postcondition,
                  [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.Constraint(); });
    tagEnumerator("EnumAuthors", T::Author, [](TqsVessaro_TemplatoEngine& e) -> auto& { return e.Author(); });
}

// Runs the item template once per tag of the type, in the group's order. Without an object, tags
// or a group of that type, nothing is run.
template <class Receiver>
void TQ4R_TemplatoObject_Base::EnumTags(TJavaDocTagType type, Receiver& receiver, TqsCompiledTemplate& itemTemplate) {
    const TJavaDocTags* tags = Tags();
    const TJavaDocTagGroup* group = tags ? tags->FindGroup(type) : nullptr;
    if (!group) return;
    // Spans the whole loop, so doc text written by the item templates is also placed at this
    // declaration's comment. It ends when the method returns.
    const TqsVessaro_TemplatoEngine::DocPlaceScope place(HelpSourceEngine(), DocCommentPlace());
    for (int i = 0; i < group->Count(); ++i) {
        // The position counts from 1 but evenness from 0, so the first tag has position 1 and is
        // even.
        receiver.SetFromTag(*group->GetTag(i), i + 1);
        receiver.SetIsEven(i % 2 == 0);
        itemTemplate.Execute();
    }
}

// Keeps the pointer without owning it, so the object must outlive its use here. Null is allowed
// and leaves the queries without tags.
void TQ4R_TemplatoObject_Base::SetDocObject(TqsDocumentedPersistentObject* object) {
    docObject_ = object;
    // Cleared first, because an object without tags or without one of the two texts would
    // otherwise show those of the declaration before it.
    summary_.clear();
    description_.clear();
    if (const TJavaDocTags* tags = Tags()) {
        if (const TJavaDocTag* summary = tags->FindSingleTag(T::Summary)) summary_ = summary->Content;
        if (const TJavaDocTag* description = tags->FindSingleTag(T::Desc)) description_ = description->Content;
    }
}

// Null stands both for no object and for an object without tags, so callers need one check.
TJavaDocTags* TQ4R_TemplatoObject_Base::Tags() const { return docObject_ ? docObject_->DocTags() : nullptr; }

// Gives the comment's place as file, line and column, for example "Lists.pas:12:3", or an empty
// string when it is not known.
std::string TQ4R_TemplatoObject_Base::DocCommentPlace() const {
    const TJavaDocTags* tags = Tags();
    // A line of zero or less means that no place was recorded.
    if (!tags || tags->SourcePlace().line <= 0) return {};
    const TJavaDocSourcePlace& place = tags->SourcePlace();
    std::string file = place.file;
    if (file.empty()) {
        // The unit's own file: the unit is at the top of the owners.
        const TqsDocumentedPersistentObject* object = docObject_;
        while (object->GetOwner()) object = object->GetOwner();
        const auto* unit = dynamic_cast<const TOPascal_Unit*>(object);
        // If the topmost owner is not a unit, or has no file name, there is no file to name, and a
        // bare line number would mislead.
        if (!unit || unit->FileName.empty()) return {};
        file = unit->FileName;
    }
    return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
}

void TQ4R_TemplatoObject_Base::OutputOwnDocText(const std::string& text) const {
    // Text without '<' holds no element, so it is written directly and the walk up the owners for
    // the place is saved. A text such as "a < b" takes the longer way, as the test looks only for
    // the character.
    if (text.find('<') == std::string::npos) {
        Output(text);
        return;
    }
    const TqsVessaro_TemplatoEngine::DocPlaceScope place(HelpSourceEngine(), DocCommentPlace());
    OutputDocText(text);
}

bool TQ4R_TemplatoObject_Base::HasTag(TJavaDocTagType type) const {
    const TJavaDocTags* tags = Tags();
    return tags && tags->HasTag(type);
}

int TQ4R_TemplatoObject_Base::TagCount(TJavaDocTagType type) const {
    const TJavaDocTags* tags = Tags();
    return tags ? tags->TagCount(type) : 0;
}

// An absent tag and a tag with empty content both give an empty string; HasTag tells them apart.
std::string TQ4R_TemplatoObject_Base::FirstTagContent(TJavaDocTagType type) const {
    const TJavaDocTags* tags = Tags();
    const TJavaDocTag* tag = tags ? tags->GetFirstTag(type) : nullptr;
    return tag ? tag->Content : std::string();
}

bool TQ4R_TemplatoObject_Base::HasAdditionalInfo() const {
    // The description must be more than two characters longer than the summary to count. With a
    // summary of 40, a description of 42 adds nothing and one of 43 does. The 2 is added on the
    // right because subtracting unsigned sizes could wrap round.
    if (description_.size() > summary_.size() + 2) return true;
    return HasTag(T::Param) || HasTag(T::Result) || HasTag(T::Exception);
}

bool TQ4R_TemplatoObject_Base::IsDeprecated() const {
    if (HasTag(T::Deprecated)) return true;
    // Even without a tag, a declaration counts as deprecated if its own hint says so. The cast
    // gives null for a null object and for one that is not a named semantic object.
    const auto* named = dynamic_cast<const TOPascal_NamedSemanticObject*>(docObject_);
    return named && named->DeprecatedHint;
}

bool TQ4R_TemplatoObject_Base::HasSubItemWithTag(TJavaDocTagType type) const {
    // Asks the whole tree of the object, unlike HasTag, which looks at its own tags only.
    return docObject_ && docObject_->HasTagInTree(type);
}

// Reached only when a derived class does not override it. The bug is logged and a visible text
// returned, so the output goes on. GetDistinctName calls this too and then falls back to the plain
// name.
std::string TQ4R_TemplatoObject_Base::GetTopicID() {
    Logger().LogBug("GetTopicID method not implemented in class: " + ClassName(), "TQ4R_TemplatoObject_Base.GetTopicID");
    return "Q4R BUG!: TopicID";
}

std::string TQ4R_TemplatoObject_Base::GetTopicURL() {
    Logger().LogBug("GetTopicURL method not implemented in class: " + ClassName(),
                    "TQ4R_TemplatoObject_Base.GetTopicURL");
    return "Q4R BUG!: TopicURL";
}

// Stricter than the two methods above: it raises and returns no value, so each class whose name is
// asked for must override it.
std::string TQ4R_TemplatoObject_Base::GetName() const { RaiseClassNotComplete(ClassName(), "GetName"); }

// The fallback for kinds of objects that supply no prefix of their own; the ID is still built,
// with "unknown" in it.
std::string TQ4R_TemplatoObject_Base::ExampleTopicPrefix() const {
    Logger().LogDevWarning(kUnknownExampleKind);
    return "unknown";
}

// The prefix comes from the engine's current base object, the name from this one. With prefix
// "class" and name "TList" the ID is "ex_class_TList". It therefore depends on which object is
// current when the query runs.
std::string TQ4R_TemplatoObject_Base::ExampleTopicID() const {
    const TQ4R_TemplatoObject_Base* current = HelpSourceEngine().BaseObject().GetCurrent();
    std::string prefix;
    if (current) {
        prefix = current->ExampleTopicPrefix();
    } else {
        // With no current object there is nothing to ask for a prefix, so the same warning and
        // word are used as in the fallback above.
        Logger().LogDevWarning(kUnknownExampleKind);
        prefix = "unknown";
    }
    return "ex_" + prefix + "_" + GetName();
}

}  // namespace vessaro
