// Walks the children of a help-source element into a contents collection.

#include "output/topicstructure/contents_walker.h"

#include <string>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "output/topicstructure/category_toc_builder.h"
#include "output/topicstructure/toc_items.h"
#include "output/topicstructure/topic_file.h"

namespace vessaro {

namespace {
// Dispatches on the upper-cased name of each child element and turns it into an item of the
// collection, a setting of the topic file, or a further level of the walk. Items are added in
// document order. Books recurse with themselves as the target, while an element not recognised
// here is transparent: its children land in the same collection. The context is passed down
// unchanged, so its topic file and reading mode hold for the whole subtree.
constexpr const char* kUnit = "Q4R_TOC_Imp";

bool IsTopicElement(const std::string& kind) {
    return kind == "TOPIC" || kind == "TOPICEX" || kind == "WT" || kind == "CLASSTOPIC" || kind == "PROPERTYTOPIC" ||
           kind == "EVENTTOPIC";
}
}  // namespace

void BuildFromElement(IQ4RTOC_ItemCollection& collection, const TSGML_element& element,
                      const TQ4RTOC_BuildContext& context) {
    // Only the topic file is needed for every element; the other pointers of the context are used
    // just for category contents, where BuildCategoryTOC asserts them.
    QS_ASSERT(context.topicFile, kUnit);
    TQ4RTOC_TopicFile& file = *context.topicFile;
    for (int i = 0; i < element.GetSubItemCount(); ++i) {
        // Sub-items that are not elements give a null pointer here and are skipped.
        const auto* child = dynamic_cast<const TSGML_element*>(element.GetSubItem(i));
        if (!child) continue;
        const std::string kind = child->GetUpperCaseName();
        // An element of another namespace that bears a topic's name (the
        // parser has reported it where it is not allowed) is no topic.
        if (IsTopicElement(kind) && child->GetDTDElement()) {
            // The walk does not descend into a topic; its element is handed whole to
            // ReadFromElement.
            const std::string id = child->GetAttributeValue("ID");
            const IntfPtr<TQ4RTOC_Topic> topic = file.CreateTopic(id);
            collection.AddItem(id, topic);
            if (context.apart)
                topic->ReadFromElement(*child, file.KeywordsReadOf(*topic));
            else
                topic->ReadFromElement(*child);
        } else if (kind == "TOPICBOOK") {
            const IntfPtr<IQ4RTOC_TopicBook> book = file.CreateBook(child->GetAttributeValue("Title"));
            // Books, topic links and file links are added under an empty id; topics and link
            // generators pass their own.
            collection.AddItem("", book);
            BuildFromElement(*book, *child, context);
        } else if (kind == "TOPICLINK") {
            collection.AddItem("", file.CreateTopicLink(*child));
        } else if (kind == "TOPICFILELINK") {
            collection.AddItem("", file.CreateTopicFileLink(*child));
        } else if (kind == "CONTENTS") {
            file.ReadContents(*child);
        } else if (kind == "DEFAULT") {
            file.ReadDefault(*child);
        } else if (kind == "CATEGORYTOC") {
            // Thrown before this element adds anything, but items added earlier in the walk stay
            // in the collection.
            if (context.apart) throw ENeedsSharedStructure{};
            BuildCategoryTOC(context.categorySystem, &collection, child, context.symbolLinkTranslator,
                             context.combinedLinkTranslator);
        } else if (kind == "TOCLINKGENERATOR") {
            const std::string name = child->GetAttributeValue("Name");
            IntfPtr<IQ4RTOC_Item> generator(new TQ4RTOC_TOCLinkGenerator(collection.GetTOC(), &collection));
            // The name serves both as the generator's own id and as the id it is added under.
            generator->SetID(name);
            generator->SetTitle(child->GetAttributeValue("Title"));
            collection.AddItem(name, generator);
        } else {
            BuildFromElement(collection, *child, context);
        }
    }
}

}  // namespace vessaro
