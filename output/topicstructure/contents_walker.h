#pragma once
// Walks the children of a help-source element into a contents collection:
// topics, books, links, file links, category contents, link generators,
// contents lines and defaults.

namespace vessaro {

class TSGML_element;
class IQ4RTOC_ItemCollection;
class IqsCategorySystem;
class IVessaro_SymbolLinkTranslator;
class IVessaro_CombinedLinkTranslator;
class TQ4RTOC_TopicFile;

struct TQ4RTOC_BuildContext {
    IqsCategorySystem* categorySystem;
    IVessaro_SymbolLinkTranslator* symbolLinkTranslator;
    IVessaro_CombinedLinkTranslator* combinedLinkTranslator;
    TQ4RTOC_TopicFile* topicFile;
    // Read apart from the structure's shared parts (on a work thread): the
    // topics' keywords wait in the file, and an element that needs a shared
    // part (category contents, a link to a symbol) raises
    // ENeedsSharedStructure.
    bool apart = false;
};

struct ENeedsSharedStructure {};

void BuildFromElement(IQ4RTOC_ItemCollection& collection, const TSGML_element& element,
                      const TQ4RTOC_BuildContext& context);

}  // namespace vessaro
