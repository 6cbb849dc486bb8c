// The category objects: their queries, and "Category" set from a category
// of the system or from a category tag.

#include "output/helpsource/categoryobjects/category_objects.h"

#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "output/categories/category_interfaces.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"
#include "output/topics/link_translators.h"
#include "output/topics/topic_ids.h"
#include "sourceanalysis/doctags/documented_object.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

// Answers the template queries about categories and their entries. An enumerator fills a receiver
// object that the engine hands out, then runs the item template, whose queries read that receiver.
// The categories enumerator fills the category object, and the kind enumerators of that object
// fill the entry object, so nested templates walk from the system down to single symbols. Since
// these receivers are reused for each item, a query answers for the item set last. A category can
// also be set from a tag, and then it may have texts but no category behind it.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
constexpr const char* kNotWritten = "...to be written...";

// The one place here where the engine is asked for its system, so a caller gets the null check and
// the note on dependencies together. The reference is valid only as long as the engine keeps that
// system.
IqsCategorySystem& RequireCategorySystem(const TqsTemplatoLanguage_Q4RObject& object) {
    IqsCategorySystem* system = object.HelpSourceEngine().GetCategorySystem();
    QS_ASSERT(system != nullptr, kUnit);
    // Every unit's tags fill it.
    NoteAllDeclarationsRead();
    return *system;
}

}  // namespace

TqsTemplatoLanguage_Categories::TqsTemplatoLanguage_Categories() {
    RegisterEnumerator("EnumCategories", [this](TqsCompiledTemplate& itemTemplate) {
        const IntfPtr<IqsCategories> categories = RequireCategorySystem(*this).GetCategories();
        TqsTemplatoLanguage_Category& receiver = HelpSourceEngine().Category();
        for (int i = 0; i < categories->GetCount(); ++i) {
            receiver.SetFromCategory(categories->GetCategory(i).get());
            // Counted from zero, so the first category is even, the second is not.
            receiver.SetIsEven(i % 2 == 0);
            itemTemplate.Execute();
        }
    });
    RegisterBooleanQuery("HasAnyWithEntries", [this] { return RequireCategorySystem(*this).HasEntries(); });
    SortMembers();
}

// The lambdas read the fields when a template asks, not now, so one registration serves each
// category set later.
TqsTemplatoLanguage_Category::TqsTemplatoLanguage_Category() : symbol_(std::make_unique<TqsSymbolName>()) {
    RegisterTextQuery("Name", [this] { Output(name_); });
    RegisterTextQuery("ValidName", [this] { Output(validName_); });
    RegisterTextQuery("Title", [this] { OutputDocText(title_); });
    RegisterTextQuery("Summary", [this] { OutputDocText(summary_); });
    RegisterTextQuery("Description", [this] { OutputDocText(description_); });
    RegisterTextQuery("TopicID", [this] { Output(CategoryTopicID()); });
    RegisterTextQuery("TopicURL", [this] { Output(CategoryTopicURL()); });
    RegisterBooleanQuery("HasSummary", [this] { return !summary_.empty(); });
    RegisterBooleanQuery("HasDescription", [this] { return !description_.empty(); });
    // False also for a category just made from a tag, because category_ is null then.
    RegisterBooleanQuery("HasEntries", [this] { return category_ && category_->GetEntries()->GetCount() > 0; });
    using K = TqsSymbolKind;
    // The kinds are passed as bytes because the header declares the parameter so and does not name
    // the kind type there.
    auto kind = [](K k) { return static_cast<std::uint8_t>(k); };
    RegisterKindQueries("HasUnits", "EnumUnits", {kind(K::Unit)});
    RegisterKindQueries("HasClasses", "EnumClasses", {kind(K::Class)});
    RegisterKindQueries("HasInterfaces", "EnumInterfaces", {kind(K::Interface)});
    RegisterKindQueries("HasRoutines", "EnumRoutines", {kind(K::Routine)});
    RegisterKindQueries("HasOtherTypes", "EnumOtherTypes", {kind(K::OtherType)});
    RegisterKindQueries("HasGlobalVariables", "EnumVariables", {kind(K::Variable)});
    RegisterKindQueries("HasGlobalConstants", "EnumConstants", {kind(K::Constant)});
    // Members of classes and of interfaces have separate kinds but share one query, here and in
    // the next two pairs.
    RegisterKindQueries("HasProperties", "EnumProperties", {kind(K::ClassProperty), kind(K::InterfaceProperty)});
    RegisterKindQueries("HasMethods", "EnumMethods", {kind(K::ClassMethod), kind(K::InterfaceMethod)});
    RegisterKindQueries("HasEvents", "EnumEvents", {kind(K::ClassEvent), kind(K::InterfaceEvent)});
    SortMembers();
}

TqsTemplatoLanguage_Category::~TqsTemplatoLanguage_Category() = default;

void TqsTemplatoLanguage_Category::RegisterKindQueries(const char* hasName, const char* enumName,
                                                       std::initializer_list<std::uint8_t> kinds) {
    // The array behind an initializer list ends with the caller's statement, while the lambdas run
    // much later. They capture this vector by value, so each has its own copy of the kinds.
    const std::vector<std::uint8_t> wanted(kinds);
    RegisterBooleanQuery(hasName, [this, wanted] {
        if (!category_) return false;
        for (const std::uint8_t k : wanted)
            if (category_->HasEntryOfKind(k)) return true;
        return false;
    });
    RegisterEnumerator(enumName, [this, wanted](TqsCompiledTemplate& itemTemplate) {
        if (!category_) return;
        // Held for the run: a template may set this object anew meanwhile.
        const IntfPtr<IqsCategoryEntries> entries = category_->GetEntries();
        TqsTemplatoLanguage_CategoryEntry& receiver = HelpSourceEngine().CategoryEntry();
        // Counts the entries written, while j counts all entries. With a class, a unit and a
        // class, the class enumerator writes j = 0 and j = 2 as i = 0 and i = 1, so even and odd
        // still alternate.
        int i = 0;
        for (int j = 0; j < entries->GetCount(); ++j) {
            const IntfPtr<IqsCategoryEntry> entry = entries->GetEntry(j);
            const TqsSymbolName* symbol = entry->GetSymbol();
            // An entry without a symbol has no kind to compare; it is passed over and does not
            // advance i.
            if (!symbol) continue;
            bool match = false;
            for (const std::uint8_t k : wanted) match = match || static_cast<std::uint8_t>(symbol->Kind) == k;
            if (!match) continue;
            receiver.SetEntry(entry.get());
            receiver.SetIsEven(i % 2 == 0);
            itemTemplate.Execute();
            ++i;
        }
    });
}

// Copies the texts, so later changes of the category's name or title do not show here, but keeps
// the category itself for the entry queries, which ask it anew.
void TqsTemplatoLanguage_Category::SetFromCategory(IqsCategory* category) {
    QS_ASSERT(category != nullptr, kUnit);
    // Noted here as well, since a caller may bring a category it did not get through
    // RequireCategorySystem.
    NoteAllDeclarationsRead();
    name_ = category->GetName();
    validName_ = category->GetKey();
    title_ = category->GetTitle();
    // A category "Lists" without a title is shown as "Lists", so the title is empty only if the
    // name is too.
    if (title_.empty()) title_ = name_;
    description_ = category->GetDesc();
    summary_ = category->GetSummary();
    category_ = IntfPtr<IqsCategory>(category);
}

void TqsTemplatoLanguage_Category::SetFromTag(const TJavaDocTag& tag) {
    IqsCategorySystem& system = RequireCategorySystem(*this);
    QS_ASSERT(tag.TagType == TJavaDocTagType::Category, kUnit);
    TracepaneClient().WriteLine("Category (C): " + tag.Content);
    const std::string name = tag.Content;
    // Looked up before anything is created, so a category already known keeps its own title and
    // description, and the placeholder text is used only for a new name.
    if (const IntfPtr<IqsCategory> found = system.GetCategories()->FindCategory(name)) {
        TracepaneClient().WriteLine("Found category! Name: " + found->GetName() + " Title: " + found->GetTitle());
        SetFromCategory(found.get());
        return;
    }
    // Called for its effect on the system; the texts below are set by hand.
    system.FindOrCreateCategory(name);
    name_ = name;
    title_ = name;
    description_ = kNotWritten;
    // The key is derived from the name because there is no category object to ask. The topic ID
    // and link are built from it, so it must be set on this path too.
    validName_ = MakeCategoryKey(name);
    // Nothing of the item before stays: the entry queries answer as for no
    // category.
    summary_.clear();
    category_ = nullptr;
}

// Leaves symbol_ alone, since both link methods set it again before they use it.
void TqsTemplatoLanguage_Category::Reset() {
    name_.clear();
    title_.clear();
    description_.clear();
    summary_.clear();
    validName_.clear();
    category_ = nullptr;
}

std::string TqsTemplatoLanguage_Category::CategoryTopicID() {
    // The one symbol object is reused, so it must be set from the current key on each call;
    // otherwise the ID would be that of a category asked for earlier.
    symbol_->SetAsCategory(validName_, true);
    return HelpSourceEngine().GetSymbolLinkTranslator().SymbolToTopicID(*symbol_);
}

std::string TqsTemplatoLanguage_Category::CategoryTopicURL() {
    // Set again here, because a template may ask for the URL without asking for the ID first.
    symbol_->SetAsCategory(validName_, true);
    return HelpSourceEngine().GetCombinedLinkTranslator().SymbolToHyperLink(*symbol_);
}

TqsTemplatoLanguage_CategoryEntry::TqsTemplatoLanguage_CategoryEntry() {
    RegisterTextQuery("LinkText", [this] {
        // A missing symbol gives no text here, whereas the two topic queries below treat it as an
        // internal error.
        if (entry_ && entry_->GetSymbol()) Output(SymbolQualifiedName(*entry_->GetSymbol()));
    });
    RegisterTextQuery("Summary", [this] {
        if (entry_) OutputDocText(entry_->GetText());
    });
    RegisterBooleanQuery("HasSummary", [this] { return entry_ && !entry_->GetText().empty(); });
    RegisterTextQuery("TopicID", [this] {
        if (!entry_) return;
        QS_ASSERT(entry_->GetSymbol() != nullptr, kUnit);
        Output(HelpSourceEngine().GetSymbolLinkTranslator().SymbolToTopicID(*entry_->GetSymbol()));
    });
    RegisterTextQuery("TopicURL", [this] {
        if (!entry_) return;
        TqsSymbolName* symbol = entry_->GetSymbol();
        QS_ASSERT(symbol != nullptr, kUnit);
        const std::string link = HelpSourceEngine().GetCombinedLinkTranslator().SymbolToHyperLink(*symbol);
        // When the translator finds no link, the symbol's own link text is written in its place.
        Output(link.empty() ? symbol->LinkText : link);
    });
    SortMembers();
}

void TqsTemplatoLanguage_CategoryEntry::SetEntry(IqsCategoryEntry* entry) { entry_ = IntfPtr<IqsCategoryEntry>(entry); }

}  // namespace vessaro
