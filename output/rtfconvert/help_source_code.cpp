// Raw RTF and text, code samples in colour, tables and lists.

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/int_conversion.h"
#include "foundation/documents/document_element.h"
#include "output/rtf/rtf_list_builder.h"
#include "output/rtf/rtf_table_builder.h"
#include "output/rtf/rtf_writer.h"
#include "output/rtfconvert/help_source_converter.h"
#include "output/rtfconvert/help_source_values.h"

namespace vessaro {

// Passes literal text and RTF to the writer, code samples to the colorizers, and tables and lists
// to their builders. Code handlers call BindColorizers first, because the colorizers keep the
// writer they were bound to while the current writer can change. Cell and item content returns to
// the ordinary handlers through ProcessSubItems.
void TqsHelp_SGMLHelpSource::EP_Raw(TSGML_element* element) {
    Writer().WriteText(Expanded(ValueOrDefault(*element, "Text")));
}

// The data goes out unescaped, so its braces must balance or they would upset the groups around
// it.
void TqsHelp_SGMLHelpSource::EP_RawRTF(TSGML_element* element) { Writer().WriteRaw(FirstCharacterData(*element)); }

void TqsHelp_SGMLHelpSource::EP_RawData(TSGML_element* element) {
    Writer().WriteTextLines(FirstCharacterData(*element));
}

// No language means Delphi, and upper-casing lets "xml" match. A language other than these two
// writes nothing.
void TqsHelp_SGMLHelpSource::EP_CodeBlock(TSGML_element* element) {
    std::string language = AnsiUpperCase(ValueOrDefault(*element, "Lang"));
    if (language.empty()) language = "DELPHI";
    BindColorizers();
    if (language == "DELPHI")
        blockCodeColorizer_->Colorize(element->GetTextContent(), true, true, false);
    else if (language == "XML")
        xmlColorizer_->Colorize(element->GetTextContent(), true);
}

void TqsHelp_SGMLHelpSource::EP_DelphiCode(TSGML_element* element) {
    BindColorizers();
    blockCodeColorizer_->Colorize(FirstCharacterData(*element), true, true, false);
}

void TqsHelp_SGMLHelpSource::EP_InlineCode(TSGML_element* element) {
    BindColorizers();
    blockCodeColorizer_->Colorize(FirstCharacterData(*element), true, false, false);
    // Text now stands on the line, so a block that follows must write its own break.
    Writer().SetAtParagraphStart(false);
}

void TqsHelp_SGMLHelpSource::EP_DelphiTypeDecl(TSGML_element* element) {
    BindColorizers();
    declarationColorizer_->Colorize(FirstCharacterData(*element), true, true, false);
    Writer().SetAtParagraphStart(false);
}

void TqsHelp_SGMLHelpSource::EP_Table(TSGML_element* element) {
    // The writer is passed for each table, so a table in a popup topic lands in the popup text.
    tableBuilder_->BuildTable(element, currentWriter_, [this](TSGML_element* cell) { ProcessSubItems(cell); });
}

// SeqNum "5" starts the list at 5; a value that is no number starts it at 1.
void TqsHelp_SGMLHelpSource::EP_OL(TSGML_element* element) {
    int start = 1;
    if (!TryStrToInt(ValueOrDefault(*element, "SeqNum"), start)) start = 1;
    // Items count up from the start: held well inside the range of int.
    start = std::clamp(start, -1000000000, 1000000000);
    listBuilder_->BeginNumberedList(start, currentWriter_);
    ProcessSubItems(element);
    listBuilder_->EndList();
}

void TqsHelp_SGMLHelpSource::EP_UL(TSGML_element* element) {
    listBuilder_->BeginBulletList(ValueOrDefault(*element, "Dingbat"), currentWriter_);
    ProcessSubItems(element);
    listBuilder_->EndList();
}

void TqsHelp_SGMLHelpSource::EP_LI(TSGML_element* element) {
    // An item outside any list is written as its content alone.
    if (listBuilder_->Depth() > 0) listBuilder_->ListItem();
    ProcessSubItems(element);
}

}  // namespace vessaro
