#pragma once
// Fixtures of the topic-structure tests: fake translators, a category
// system with entries, topic files parsed from text and a print of trees.

#include <memory>
#include <string>
#include <vector>

#include "foundation/documents/document_element.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "output/categories/category_system.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/toc_interfaces.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro::testing_support {

// Category ids as "IDH_CAT_" + key; every other symbol "idh_" + name.
class FakeSymbolTranslator : public TInterfacedObject, public IVessaro_SymbolLinkTranslator {
public:
    std::string SymbolToTopicID(const TqsSymbolName& symbol) override {
        return symbol.Kind == TqsSymbolKind::Category ? "IDH_CAT_" + symbol.MiddleName
                                                      : "idh_" + symbol.GetSimpleName();
    }
};

// Links as "<name>.htm"; names starting with "Hidden" have no link.
class FakeCombinedTranslator : public TInterfacedObject, public IVessaro_CombinedLinkTranslator {
public:
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override {
        const std::string& name = symbol.GetSimpleName();
        return name.rfind("Hidden", 0) == 0 ? std::string() : name + ".htm";
    }
};

class WarningRecorder : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

inline IntfPtr<IqsQ4RMLDocument> ParseTopics(const std::string& body) {
    RegisterMarkupParser();
    return ParseDocumentText("test", "<QSHelpSource>" + body + "</QSHelpSource>", &TheHelpSourceDTD());
}

inline void AddEntry(IqsCategorySystem& system, IqsCategory& category, TqsSymbolKind kind,
                     const std::string& name) {
    IntfPtr<IqsCategoryEntry> entry = system.CreateEntry();
    auto symbol = std::make_unique<TqsSymbolName>();
    symbol->SetSymbol(kind, "U", name);
    entry->SetSymbol(std::move(symbol));
    category.AddEntry(entry.get());
}

// One line an item, indented by level: kind letter, title, id; books list
// their own link's id after "->".
inline void PrintItems(IQ4RTOC_ItemCollection& collection, std::string& out, int level = 0) {
    for (int i = 0; i < collection.GetCount(); ++i) {
        const IntfPtr<IQ4RTOC_Item> item = collection.GetItem(i);
        out += std::string(static_cast<std::size_t>(level) * 2, ' ');
        static const char* kinds[] = {"topic", "book", "link", "file", "gen"};
        out += std::string(kinds[item->GetKind()]) + " " + item->GetTitle() + " [" + item->GetID() + "]";
        if (auto file = Supports<IQ4RTOC_TopicFileLink>(item.get())) out += " " + file->GetTopicFileName();
        if (auto book = Supports<IQ4RTOC_TopicBook>(item.get()))
            out += " -> " + book->GetLink()->GetTitle() + " [" + book->GetLink()->GetID() + "]";
        out += "\n";
        if (auto children = Supports<IQ4RTOC_ItemCollection>(item.get())) PrintItems(*children, out, level + 1);
    }
}

}  // namespace vessaro::testing_support
