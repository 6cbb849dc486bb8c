// The stored form of a topic file's own structure (as read apart from the
// structure's shared parts), and reading it back.
//
// One item a line, fields separated by tabs, a text last:
//   default <tab> <help file> <tab> <title> <tab> <window>
//   line <tab> <contents line>
//   topic <tab> <depth> <tab> <help context> <tab> <id> <tab> <title>
//     badcontext <tab> <the help context's text, when it is no number>
//     a <tab> <keyword>          (each, in order)
//     k <tab> <keyword>
//   book <tab> <depth> <tab> <title>
//   link <tab> <depth> <tab> <id> <tab> <title>
//   filelink <tab> <depth> <tab> <file name>
//   generator <tab> <depth> <tab> <name> <tab> <title>
// The depth is the item's collection: 0 the file's root, a book's items one
// deeper than the book.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/tab_fields.h"
#include "output/topicstructure/topic_file.h"
#include "output/topicstructure/toc_items.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "Q4R_TOC_Imp";

// Appends the fields as a line; false when one holds a tab or line break.
bool AddLine(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (const std::string_view field : fields) {
        if (!FitsOneField(field)) return false;
        if (!first) out += '\t';
        out += field;
        first = false;
    }
    out += '\n';
    return true;
}

}  // namespace

bool TQ4RTOC_TopicFile::AddStoredItems(std::string& out, IQ4RTOC_ItemCollection& collection, int depth,
                                      std::size_t& nextTopic) const {
    const std::string level = std::to_string(depth);
    for (int i = 0; i < collection.GetCount(); ++i) {
        const IntfPtr<IQ4RTOC_Item> item = collection.GetItem(i);
        switch (item->GetKind()) {
            case kTOCItemTopic: {
                // Topics were made in the order of the walk, each with what it read.
                QS_ASSERT(nextTopic < keywordsRead_.size(), kUnit);
                const auto& [topic, read] = keywordsRead_[nextTopic++];
                QS_ASSERT(static_cast<IQ4RTOC_Item*>(topic) == item.get(), kUnit);
                if (collection.GetKey(i) != topic->GetID()) return false;
                if (!AddLine(out, {"topic", level, std::to_string(topic->GetHelpContext()), topic->GetID(),
                                   topic->GetTitle()}))
                    return false;
                if (read.helpContextInvalid && !AddLine(out, {"badcontext", read.helpContextText})) return false;
                for (const std::string& keyword : read.aKeywords)
                    if (!AddLine(out, {"a", keyword})) return false;
                for (const std::string& keyword : read.kKeywords)
                    if (!AddLine(out, {"k", keyword})) return false;
                break;
            }
            case kTOCItemTopicBook: {
                const IntfPtr<IQ4RTOC_TopicBook> book = Supports<IQ4RTOC_TopicBook>(item.get());
                QS_ASSERT(book, kUnit);
                if (!collection.GetKey(i).empty() || book->HasLink() ||
                    !AddLine(out, {"book", level, book->GetTitle()}) || !AddStoredItems(out, *book, depth + 1, nextTopic))
                    return false;
                break;
            }
            case kTOCItemTopicLink:
                if (!collection.GetKey(i).empty() || !AddLine(out, {"link", level, item->GetID(), item->GetTitle()}))
                    return false;
                break;
            case kTOCItemTopicFileLink: {
                const IntfPtr<IQ4RTOC_TopicFileLink> link = Supports<IQ4RTOC_TopicFileLink>(item.get());
                QS_ASSERT(link, kUnit);
                if (!collection.GetKey(i).empty() || !AddLine(out, {"filelink", level, link->GetTopicFileName()}))
                    return false;
                break;
            }
            case kTOCItemLinkGenerator: {
                const IntfPtr<IQ4RTOC_TOCLinkGenerator> generator = Supports<IQ4RTOC_TOCLinkGenerator>(item.get());
                QS_ASSERT(generator, kUnit);
                if (generator->GetCount() != 0 || collection.GetKey(i) != item->GetID() ||
                    !AddLine(out, {"generator", level, item->GetID(), item->GetTitle()}))
                    return false;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

std::optional<std::string> TQ4RTOC_TopicFile::StoredForm() const {
    QS_ASSERT(apart_, kUnit);
    std::string out;
    if (!AddLine(out, {"default", defaultHelpFile_, defaultTitle_, defaultWindow_})) return std::nullopt;
    for (const std::string& line : contentsLines_)
        if (!AddLine(out, {"line", line})) return std::nullopt;
    std::size_t nextTopic = 0;
    if (!AddStoredItems(out, *root_, 0, nextTopic) || nextTopic != keywordsRead_.size()) return std::nullopt;
    return out;
}

bool TQ4RTOC_TopicFile::ReadStoredForm(std::string_view form) {
    QS_ASSERT(topics_.empty() && root_->GetCount() == 0, kUnit);
    apart_ = true;
    // The collections open at each depth: the root, then the books.
    std::vector<IQ4RTOC_ItemCollection*> open{root_.get()};
    TQ4RTOC_Topic* topic = nullptr;             // the last topic, with what it read:
    TQ4RTOC_TopicKeywordsRead* read = nullptr;  // its keyword lines follow it
    bool defaults = false;
    // Where an item of the depth goes; null when the depth is not open.
    auto collectionAt = [&](std::string_view depthText) -> IQ4RTOC_ItemCollection* {
        std::size_t depth = 0;
        if (!ReadWholeNumber(depthText, depth) || depth >= open.size()) return nullptr;
        open.resize(depth + 1);
        return open.back();
    };
    while (!form.empty()) {
        const std::size_t end = form.find('\n');
        if (end == std::string_view::npos) return false;
        const std::string_view line = form.substr(0, end);
        form.remove_prefix(end + 1);
        const std::string_view tag = line.substr(0, line.find('\t'));
        // The line's fields, when it has count of them (at most five): no
        // field of a stored line holds a tab or a CR. Split in place, a
        // vector a line was most of the reading's allocations.
        std::array<std::string_view, 5> fields;
        auto split = [&](std::size_t count) {
            std::string_view rest = line;
            for (std::size_t f = 0; f + 1 < count; ++f) {
                const std::size_t tab = rest.find('\t');
                if (tab == std::string_view::npos) return false;
                fields[f] = rest.substr(0, tab);
                rest.remove_prefix(tab + 1);
            }
            fields[count - 1] = rest;
            return FitsOneField(rest) && line.find('\r') == std::string_view::npos;
        };
        if (tag == "a" || tag == "k" || tag == "badcontext") {
            if (!read || !split(2)) return false;
            if (tag == "badcontext") {
                if (read->helpContextInvalid || !read->aKeywords.empty() || !read->kKeywords.empty()) return false;
                read->helpContextInvalid = true;
                read->helpContextText = fields[1];
            } else {
                if (fields[1].empty() || (tag == "a" && !read->kKeywords.empty())) return false;
                (tag == "a" ? read->aKeywords : read->kKeywords).emplace_back(fields[1]);
            }
            continue;
        }
        if (read) topic->RestoreOwnIndexes(*read);
        read = nullptr;
        // An item line of count fields: the collection it goes into; null
        // when it is none.
        auto itemLine = [&](std::size_t count) -> IQ4RTOC_ItemCollection* {
            return defaults && split(count) ? collectionAt(fields[1]) : nullptr;
        };
        if (tag == "default") {
            if (defaults || !split(4) || root_->GetCount() != 0 || !contentsLines_.empty()) return false;
            defaultHelpFile_ = fields[1];
            defaultTitle_ = fields[2];
            defaultWindow_ = fields[3];
            defaults = true;
        } else if (tag == "line") {
            if (!defaults || !split(2) || root_->GetCount() != 0) return false;
            contentsLines_.emplace_back(fields[1]);
        } else if (tag == "topic") {
            std::int32_t helpContext = 0;
            IQ4RTOC_ItemCollection* collection = itemLine(5);
            if (!collection || !ReadWholeNumber(fields[2], helpContext)) return false;
            const std::string id(fields[3]);
            const IntfPtr<TQ4RTOC_Topic> made = CreateTopic(id);
            collection->AddItem(id, made);
            made->SetTitle(std::string(fields[4]));
            made->RestoreHelpContext(helpContext);
            topic = made.get();
            read = &KeywordsReadOf(*topic);
        } else if (tag == "book") {
            IQ4RTOC_ItemCollection* collection = itemLine(3);
            if (!collection) return false;
            const IntfPtr<IQ4RTOC_TopicBook> book = CreateBook(std::string(fields[2]));
            collection->AddItem("", book);
            open.push_back(book.get());
        } else if (tag == "link") {
            IQ4RTOC_ItemCollection* collection = itemLine(4);
            if (!collection) return false;
            IntfPtr<IQ4RTOC_Item> link(new TQ4RTOC_TopicLink(toc_, root_.get()));
            link->SetID(std::string(fields[2]));
            link->SetTitle(std::string(fields[3]));
            collection->AddItem("", link);
        } else if (tag == "filelink") {
            IQ4RTOC_ItemCollection* collection = itemLine(3);
            if (!collection) return false;
            IntfPtr<TQ4RTOC_TopicFileLink> link(new TQ4RTOC_TopicFileLink(toc_, root_.get()));
            link->SetTopicFileName(std::string(fields[2]));
            collection->AddItem("", link);
        } else if (tag == "generator") {
            IQ4RTOC_ItemCollection* collection = itemLine(4);
            if (!collection) return false;
            const std::string name(fields[2]);
            IntfPtr<IQ4RTOC_Item> generator(new TQ4RTOC_TOCLinkGenerator(toc_, collection));
            generator->SetID(name);
            generator->SetTitle(std::string(fields[3]));
            collection->AddItem(name, generator);
        } else {
            return false;
        }
    }
    if (read) topic->RestoreOwnIndexes(*read);
    if (!defaults) return false;
    SortTopics();
    return true;
}

}  // namespace vessaro
