/*
 * Turns a piece of code into its coloured text in one call, so that a test can compare strings.
 * Each run makes its own writer and tables, binds them to a colorizer, colours the code and
 * returns the writer's text, so nothing carries over from one run to the next. The Pascal runs can
 * also take a link translator made by Library. That Library must outlive the translator, which is
 * given the address of its symbol table.
 */
#pragma once
// What the colorizer tests share: the tables of an RTF file as the WinHelp
// converter starts it, a small library whose types have topics, and runs of
// each colorizer into a fresh writer.

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/files/files.h"
#include "foundation/files/writer.h"
#include "output/colorizers/code_colorizer_interfaces.h"
#include "output/colorizers/code_hyperlinkers.h"
#include "output/colorizers/html_xml_code_colorizer.h"
#include "output/colorizers/rtf_xml_code_colorizer.h"
#include "output/rtf/help_color_table.h"
#include "output/rtf/help_font_table.h"
#include "output/rtf/rtf_writer.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/hyperlink_translators.h"
#include "output/topics/symbol_link_translator.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/library_symbol_table_entries.h"

namespace vessaro::test {

// Arial, Wingdings and the code font (number 2); colours 0 and 1 are the
// comment and the topic-title colour.
class RTFTables : public TInterfacedObject, public IqsRTFColorizerContext {
public:
    RTFTables() {
        // The order fixes the numbers that the expected texts spell out: the code font comes third
        // and so is "\f2".
        for (const char* font : {"Arial", "Wingdings", kCodeFontName}) fonts.RegisterFont(font);
        colors.RegisterColorDef("CommentColor", 0, 196, 0);
        // Has the same red, green and blue as the entry before, yet takes an index of its own, so
        // the first colour a style adds gets index 2.
        colors.RegisterColorDef("TopicExColor", 0, 196, 0);
    }
    TqsHelp_FontTable& GetFontTable() override { return fonts; }
    TqsHelp_ColorTable& GetColorTable() override { return colors; }

    TqsHelp_FontTable fonts;
    TqsHelp_ColorTable colors;
};

// Finds a topic for every name, so a name left without a link in a test was not refused for want
// of a topic.
class AllTopics : public TInterfacedObject, public IVessaro_HelpFileInfo {
public:
    bool HasTopic(std::string_view) override { return true; }
};

// Unit U with the classes TFoo, TBar, A and P, each with a topic.
struct Library {
    Library() {
        TL1OPascalSymbolTable_Unit* unit = table.AddUnit("U");
        // A and P also serve the tests as parameter and routine names. Being in the library, they
        // show that a known name is linked only where a type is expected.
        for (const char* name : {"TFoo", "TBar", "A", "P"}) unit->AddClass(name);
        // Comes after the last AddClass, so that the merged lists can take in all four classes.
        table.BuildMergedLists();
    }
    // The flag picks the link form and must match the colorizer: "IDH_Class_TFoo.htm" for HTML,
    // "IDH_Class_TFoo" for WinHelp.
    IntfPtr<IVessaro_CombinedLinkTranslator> Links(bool html) {
        IntfPtr<IVessaro_HyperLinkTranslator> hyperlinks;
        if (html)
            hyperlinks = IntfPtr<IVessaro_HyperLinkTranslator>(new TVessaro_HTMLHelp_HyperLinkTranslator);
        else
            hyperlinks = IntfPtr<IVessaro_HyperLinkTranslator>(new TVessaro_WinHelp_HyperLinkTranslator);
        return IntfPtr<IVessaro_CombinedLinkTranslator>(new TVessaro_StandardCombinedLinkTranslator(
            IntfPtr<IVessaro_SymbolLinkTranslator>(new TVessaro_StandardSymbolLinkTranslator), hyperlinks, &table,
            IntfPtr<IVessaro_HelpFileInfo>(new AllTopics)));
    }
    TL1OPascalSymbolTable table;
};

// Object Pascal code through a colorizer, all tokens.
inline std::string Colorized(IntfPtr<Iqs_DelphiCodeColorizer> colorizer, const std::string& code, bool block,
                             IntfPtr<IVessaro_CombinedLinkTranslator> links = nullptr) {
    // Only the linking RTF class and what derives from it count as RTF here; another colorizer
    // gets the plain writer.
    const bool rtf = dynamic_cast<Tqs_RTFCodeColorizerAndHyperlinker*>(colorizer.get()) != nullptr;
    const IntfPtr<IqsWriter> writer = rtf ? IntfPtr<IqsWriter>(new TqsRTFWriter) : IntfPtr<IqsWriter>(new TqsWriter);
    // Held by a counted pointer because Bind takes the tables as an interface.
    const IntfPtr<RTFTables> tables(new RTFTables);
    colorizer->Bind(writer, links, tables.get(), nullptr);
    colorizer->Colorize(code, true, block, false);
    return writer->GetText();
}

inline std::string RTFPascal(const std::string& code, bool block = true,
                             IntfPtr<IVessaro_CombinedLinkTranslator> links = nullptr) {
    return Colorized(IntfPtr<Iqs_DelphiCodeColorizer>(new Tqs_RTFCodeColorizerAndHyperlinker), code, block, links);
}

inline std::string HTMLPascal(const std::string& code, bool block = true,
                              IntfPtr<IVessaro_CombinedLinkTranslator> links = nullptr) {
    return Colorized(IntfPtr<Iqs_DelphiCodeColorizer>(new Tqs_HTMLCodeColorizerAndHyperlinker), code, block, links);
}

inline std::string RTFXML(const std::string& code, bool block = true) {
    const IntfPtr<IqsWriter> writer(new TqsRTFWriter);
    // Declared before the colorizer, which keeps plain pointers to both tables, so that they are
    // destroyed after it.
    RTFTables tables;
    const IntfPtr<Iqs_XMLCodeColorizer> colorizer(new TqsRTFXMLCodeColorizer);
    colorizer->Bind(writer, &tables.fonts, &tables.colors);
    colorizer->Colorize(code, block);
    return writer->GetText();
}

inline std::string HTMLXML(const std::string& code, bool block = true) {
    const IntfPtr<IqsWriter> writer(new TqsWriter);
    const IntfPtr<Iqs_XMLCodeColorizer> colorizer(new TqsHTMLXMLCodeColorizer);
    // HTML names its colours and font in the markup itself, so no tables are needed.
    colorizer->Bind(writer, nullptr, nullptr);
    colorizer->Colorize(code, block);
    return writer->GetText();
}

inline std::string TestData(const std::string& name) {
    // Without the variable the files are looked for in "data" under the working directory.
    const char* directory = std::getenv("VESSARO_TEST_DATA");
    return std::string(directory ? directory : "data") + "/" + name;
}

}  // namespace vessaro::test
