#pragma once
// The three contents link generators: a link to the library overview, a
// link per unit of the Delphi model, and a book per component with its
// properties, methods and events. Each is registered once, under
// "BuildProcess/TOCLinkGenerators".

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/object.h"
#include "output/topicstructure/toc_link_generator.h"

namespace vessaro {

class IQ4RTOC_ItemCollection;
class IQ4RTOC_TOCLinkGenerator;
class IQ4RUnitStructure;
class IQ4XStandardComponentFactory;
class IVessaro_SymbolLinkTranslator;
class TqsSymbolName;

// "IDH_Library_" + the project name without control characters, blanks,
// "%" and "." made "_".
std::string LibraryOverviewTopicID(const std::string& projectName);

// The collection the unit and component generators fill: a new book titled
// as the item when it has a title, else the item itself.
IntfPtr<IQ4RTOC_ItemCollection> LinkTargetOf(IQ4RTOC_TOCLinkGenerator& item);

// One link to the library overview, titled as the item or "Overview".
void AddOverviewLink(IQ4RTOC_TOCLinkGenerator& item, const std::string& projectName);
// A link per unit of the first DelphiCode object of the model, in its order;
// into a book titled as the item when the item has a title.
void AddUnitLinks(IQ4RTOC_TOCLinkGenerator& item, IVessaro_SymbolLinkTranslator& translator);
// A book per included component of the structure, with sub-books of the
// members the visibility lets through; nothing at all without components.
void AddComponentLinks(IQ4RTOC_TOCLinkGenerator& item, IQ4RUnitStructure& units,
                       IVessaro_SymbolLinkTranslator& translator, std::uint8_t maxVisibility);

class TQ4RTocLinkGenerator_Overview final : public TInterfacedObject, public IQ4RTocLinkGenerator {
public:
    // The project's name comes from the task args.
    void GenerateLinks(IQ4RTocLinkGeneratorArgs* args) override;
};

class TQ4RTocLinkGenerator_UnitLinks final : public TInterfacedObject, public IQ4RTocLinkGenerator {
public:
    // The translator is the current output's.
    void GenerateLinks(IQ4RTocLinkGeneratorArgs* args) override;
};

class TQ4RTocLinkGenerator_ComponentLinks final : public TInterfacedObject, public IQ4RTocLinkGenerator {
public:
    // The build variable "UnitStructure", the current output's translator
    // and maximum visibility.
    void GenerateLinks(IQ4RTocLinkGeneratorArgs* args) override;
};

void RegisterTOCLinkGenerators(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
