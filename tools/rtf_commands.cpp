// rtf calls and rtf blocks: run a script of RTF writer calls and print the
// bytes, or print the RTF the table and list builders make of each Table,
// OL and UL of a help-source file.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/documents/document_element.h"
#include "foundation/files/file_io.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "output/rtf/rtf_block_writer.h"
#include "output/rtf/rtf_call_script.h"
#include "output/rtf/rtf_writer.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

int RunRTFCalls(const std::vector<std::string>& args, std::ostream& out) {
    IntfPtr<TqsRTFWriter> writer(new TqsRTFWriter);
    RunRTFCallScript(ReadFileBytes(args[0]), *writer);
    out << writer->GetText();
    out.flush();
    return 0;
}

// "== <element>" before each block, the block's RTF on the lines after it.
int PrintRTFBlocks(const std::vector<std::string>& args, std::ostream& out) {
    RegisterMarkupParser();
    std::unique_ptr<TSGML_element> root = LoadRootElementFromFile(args[0], &TheHelpSourceDTD());
    root->NormalizeWhitespace(kNormalizeInnerWhitespace | kNormalizeAroundBlocks);
    TqsRTFBlockWriter writer;
    for (const TqsRTFBlock& block : writer.WriteBlocks(root.get()))
        out << "== " << block.ElementName << '\n' << block.RTF << '\n';
    out.flush();
    return 0;
}

}  // namespace

void AddRTFCommands(CommandTable& table) {
    table.push_back({"rtf calls", "<file>",
                     "runs RTF writer calls, one a line (name, then tab-separated arguments with \\t \\r \\n \\\\ "
                     "\\xHH), and prints the bytes written",
                     1, RunRTFCalls});
    table.push_back({"rtf blocks", "<help-source file>",
                     "prints the RTF of each Table, OL and UL of a topic file, content as plain text", 1,
                     PrintRTFBlocks});
}

}  // namespace vessaro::tool
