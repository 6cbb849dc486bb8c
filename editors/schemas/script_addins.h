#pragma once
// The colouring scripts as components: the add-in category "Syntax Memo
// Script AddIns" with one add-in per language script, the script provider
// service, and the look-up every editor uses (GetSyntaxMemoParser).

#include <functional>
#include <string>

#include "editors/schemas/script_parser.h"
#include "foundation/base/guid.h"
#include "framework/components/component_base.h"

namespace vessaro {

class IqsQ4XApplication;

inline constexpr TGUID kSyntaxMemoScriptAddInsCategory = TGUID::Parse("{35C67579-D198-11D2-9582-0080ADC83DCD}");

class IqsSyntaxMemoScriptAddIn : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{35C67578-D198-11D2-9582-0080ADC83DCD}");
    virtual IntfPtr<TqsScriptParser> GetParser() = 0;
    // Shows the parser's options dialog; true when the user confirmed.
    virtual bool EditParserOptions() = 0;
};

class IqsSyntaxMemoScriptProvider : public virtual IqsService {
public:
    static constexpr TGUID IID = TGUID::Parse("{35C67577-D198-11D2-9582-0080ADC83DCD}");
    virtual IntfPtr<TqsScriptParser> GetParser(const std::string& name) = 0;
    virtual bool EditParserOptions(const std::string& name) = 0;
};

// The options dialog of a parser (font, colour, bold and italic per class);
// true when confirmed. The Qt editors install it; without one nothing shows.
using ParserOptionsDialog = std::function<bool(TqsScriptParser& parser)>;
void SetParserOptionsDialog(ParserOptionsDialog dialog);
bool ShowParserOptionsDialog(TqsScriptParser& parser);

// Registers the category on the application.
void RegisterScriptAddInCategory(IqsQ4XApplication* application);
// The parser of an installed script add-in of that name (any case), nil when
// none; searched in the running application's category.
IntfPtr<TqsScriptParser> InstalledScriptParser(const std::string& name);
// The provider service's parser for the name; the application must exist
// and have the service.
IntfPtr<TqsScriptParser> GetSyntaxMemoParser(const std::string& name);

// Queues the provider service and the five script add-ins (each after the
// category) for registration with the application.
void QueueSyntaxMemoScripts();

}  // namespace vessaro
