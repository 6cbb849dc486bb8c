// Lays out the category tree of a build as contents books and links.

#include "output/topicstructure/category_toc_builder.h"

#include "foundation/base/errors.h"
#include "output/categories/category_interfaces.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/toc_interfaces.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {

// Turns a category system into nested contents books by walking categories depth first. For each
// category with content, AddCategories makes a book, sets its overview link, passes the entries to
// AddEntries and then calls itself on the sub-categories with the new book as the target. One
// builder serves the whole walk, so its group list and category symbol are scratch state that each
// category overwrites. Entries whose topic has no link yet are still added and are registered with
// the table of contents.
constexpr const char* kUnit = "L1Vessaro_CategoryToC";

class TqsQ4RCategoryTOCBuilder {
public:
    TqsQ4RCategoryTOCBuilder(IqsCategorySystem& categorySystem, IVessaro_SymbolLinkTranslator& categoryTranslator,
                             IVessaro_CombinedLinkTranslator& entryTranslator)
        : groups_(categorySystem.CreateEntryGroups()),
          entryTranslator_(entryTranslator),
          categoryTranslator_(categoryTranslator) {}

    void AddCategories(IQ4RTOC_ItemCollection& collection, IqsCategories& categories) {
        for (int i = 0; i < categories.GetCount(); ++i) {
            const IntfPtr<IqsCategory> category = categories.GetCategory(i);
            // Skips the whole subtree, since the recursion below is not reached for this category.
            if (!category->HasContent()) continue;
            std::string caption = category->GetTitle();
            // A category without a title is shown under its name, so the book's caption is not
            // left blank.
            if (caption.empty()) caption = category->GetName();
            const IntfPtr<IQ4RTOC_TopicBook> book = collection.AddBook(caption);
            // The one symbol object is reused for each category, so it has to be set before the
            // translator reads it, and nothing may rely on its value after the recursion.
            categorySymbol_.SetAsCategory(category->GetKey(), true);
            const IntfPtr<IQ4RTOC_TopicLink> overview = book->GetLink();
            overview->SetID(categoryTranslator_.SymbolToTopicID(categorySymbol_));
            overview->SetTitle("Overview");
            if (category->HasMixedEntryKinds()) {
                groups_->Clear();
                groups_->AddCategoryEntries(category.get());
                // Mixed kinds must yield at least two groups; a single one would mean that
                // HasMixedEntryKinds and the grouping disagree.
                QS_ASSERT(groups_->GetCount() > 1, kUnit);
                // The groups are refilled by nested categories: take them first.
                std::vector<IntfPtr<IqsCategoryEntryGroup>> groups;
                for (int g = 0; g < groups_->GetCount(); ++g) groups.push_back(groups_->GetGroup(g));
                // The temporary pointers to the new book and the entries live until the end of the
                // full expression, so both objects are held while AddEntries runs.
                for (const auto& group : groups) AddEntries(*book->AddBook(group->GetCaption()), *group->GetEntries());
            } else {
                AddEntries(*book, *category->GetEntries());
            }
            // Comes last, so sub-category books follow the category's own entries or group books.
            AddCategories(*book, *category->GetSubCategories());
        }
    }

private:
    void AddEntries(IQ4RTOC_ItemCollection& collection, IqsCategoryEntries& entries) {
        for (int i = 0; i < entries.GetCount(); ++i) {
            const IntfPtr<IqsCategoryEntry> entry = entries.GetEntry(i);
            TqsSymbolName* symbol = entry->GetSymbol();
            QS_ASSERT(symbol, kUnit);
            const std::string link = entryTranslator_.SymbolToHyperLink(*symbol);
            // The link is added even when its target is empty, which keeps the entry's place in
            // the order.
            const IntfPtr<IQ4RTOC_TopicLink> added = collection.AddTopicLink(symbol->GetSimpleName(), link);
            // The symbol's topic may be in a topic file the structure reads later.
            if (link.empty()) collection.GetTOC()->KeepUnlinkedSymbol(added, *symbol);
        }
    }

    IntfPtr<IqsCategoryEntryGroups> groups_;
    IVessaro_CombinedLinkTranslator& entryTranslator_;
    TqsSymbolName categorySymbol_;
    IVessaro_SymbolLinkTranslator& categoryTranslator_;
};

}  // namespace

void BuildCategoryTOC(IqsCategorySystem* categorySystem, IQ4RTOC_ItemCollection* collection,
                      const TSGML_element* element, IVessaro_SymbolLinkTranslator* categoryTranslator,
                      IVessaro_CombinedLinkTranslator* entryTranslator) {
    QS_ASSERT(categorySystem && collection && element && categoryTranslator && entryTranslator, kUnit);
    TqsQ4RCategoryTOCBuilder builder(*categorySystem, *categoryTranslator, *entryTranslator);
    builder.AddCategories(*collection, *categorySystem->GetTopLevelCategories());
}

}  // namespace vessaro
