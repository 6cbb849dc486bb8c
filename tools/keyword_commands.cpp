// topics kwf: the records of a keyword file, one a line.

#include <ostream>
#include <string>
#include <vector>

#include "output/keywords/keyword_file_reader.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// "K|B keyword | title | id".
int PrintKeywordFile(const std::vector<std::string>& args, std::ostream& out) {
    for (const TqsDelphiHelpKeyword& record : ReadKeywordFile(args[0]))
        out << (record.Kind == TqsDelphiHelpKeyword::kBKeyword ? 'B' : 'K') << ' ' << record.Keyword << " | "
            << record.TopicTitle << " | " << record.TopicID << '\n';
    return 0;
}

}  // namespace

void AddKeywordCommands(CommandTable& table) {
    table.push_back({"topics kwf", "<file.KWF>", "prints the records of a keyword file: K|B keyword | title | id", 1,
                     PrintKeywordFile});
}

}  // namespace vessaro::tool
