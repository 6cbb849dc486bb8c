#pragma once
// Lays out the category tree of a build as books and links where a topic
// file places its category contents: a book per category with content, an
// "Overview" link to the category's topic, the entries (grouped by kind
// when a category mixes kinds) and the sub-categories below.

namespace vessaro {

class IqsCategorySystem;
class IQ4RTOC_ItemCollection;
class TSGML_element;
class IVessaro_SymbolLinkTranslator;
class IVessaro_CombinedLinkTranslator;

// Every argument is required (assertions).
void BuildCategoryTOC(IqsCategorySystem* categorySystem, IQ4RTOC_ItemCollection* collection,
                      const TSGML_element* element, IVessaro_SymbolLinkTranslator* categoryTranslator,
                      IVessaro_CombinedLinkTranslator* entryTranslator);

}  // namespace vessaro
