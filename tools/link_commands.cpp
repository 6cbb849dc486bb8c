// link symbol: the topic id of a symbol and its link in one output format,
// through the registered translators.

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "app/vessaro/registration.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/link_translator_registration.h"
#include "sourceanalysis/model/symbol_name.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

const char* const kLinkUsage = "[--format WinHelp|PlainHTML|HTMLHelp|PlainRTF] <kind> <outer> [<middle> [<inner>]]";

// The kinds by number or by name, in the order of their numbers.
const char* const kKindNames[] = {"unit",           "class",          "interface",         "type",
                                  "othertype",      "routine",        "property",          "method",
                                  "event",          "interfaceproperty", "interfacemethod", "interfaceevent",
                                  "variable",       "constant",       "resourcestring",    "category",
                                  "dbschema",       "dbtable",        "dbcolumn"};

// A kind is its position in kKindNames cast to the enum, so the table must keep the order of
// TqsSymbolKind. Both "Class" and "1" give kind 1, but "01" matches nothing because the number is
// compared as text. On false, kind is left as it was.
bool ParseKind(const std::string& text, TqsSymbolKind& kind) {
    for (int i = 0; i < static_cast<int>(std::size(kKindNames)); ++i)
        if (SameText(text, kKindNames[i]) || text == std::to_string(i)) {
            kind = static_cast<TqsSymbolKind>(i);
            return true;
        }
    return false;
}

// The format as its translator is registered, matched in any letter case;
// false for a name no translator has.
bool CanonicalFormat(std::string& format) {
    // A match overwrites the caller's spelling, so "plainhtml" comes back as "PlainHTML". On false
    // the text stays as typed, and PrintLink can quote it in its error.
    for (const char* known : {"WinHelp", "PlainHTML", "HTMLHelp", "PlainRTF"})
        if (SameText(format, known)) {
            format = known;
            return true;
        }
    return false;
}

int PrintLink(const std::vector<std::string>& args, std::ostream& out) {
    std::string format = "HTMLHelp";
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--format" && i + 1 < args.size())
            format = args[++i];
        else
            names.push_back(args[i]);
    }
    TqsSymbolKind kind{};
    // The words left are one kind and one to three names. The count is tested first, so names[0]
    // exists by the time ParseKind reads it.
    if (names.size() < 2 || names.size() > 4 || !ParseKind(names[0], kind)) {
        std::cerr << "vessaro-tool: usage: vessaro-tool link symbol " << kLinkUsage << "\n  kinds: 0 to 18 or";
        for (const char* name : kKindNames) std::cerr << ' ' << name;
        std::cerr << '\n';
        return 2;
    }
    if (!CanonicalFormat(format)) {
        std::cerr << "vessaro-tool: unknown format \"" << format << "\": WinHelp, PlainHTML, HTMLHelp or PlainRTF\n";
        return 2;
    }
    // The middle and inner names may be missing. Padding to four words makes names[2] and names[3]
    // readable below: "class", "TFoo" becomes "class", "TFoo" and two empty strings.
    names.resize(4);
    RegisterAllComponents();
    const IntfPtr<IQ4XApplication> registry = CreateQ4XApplication();
    // Clears the global registry reference on every way out from here, exceptions included. It is
    // declared after registry and before the translators, so the translators are destroyed first
    // and the local registry reference is released last.
    struct Cleanup {
        ~Cleanup() { TheComponentRegistry() = nullptr; }
    } cleanup;
    const IntfPtr<IVessaro_SymbolLinkTranslator> symbols = GetStandardSymbolLinkTranslator(*registry);
    // Joins the translator from symbol to topic id with the one that writes links in the chosen
    // format. The topic id printed below comes from the same symbols object, so both output lines
    // rest on one translator.
    TVessaro_SimpleCombinedLinkTranslator links(symbols, GetHyperLinkTranslatorOfFormat(*registry, format));
    TqsSymbolName symbol;
    symbol.SetSymbol(kind, names[1], names[2], names[3]);
    out << "topic id: " << symbols->SymbolToTopicID(symbol) << '\n';
    out << "link: " << links.SymbolToHyperLink(symbol) << '\n';
    return 0;
}

}  // namespace

void AddLinkCommands(CommandTable& table) {
    table.push_back({"link symbol", kLinkUsage,
                     "prints the topic id of a symbol and its link in an output format (default HTMLHelp)",
                     kAnyArgumentCount, PrintLink});
}

}  // namespace vessaro::tool
