// topics rtf: help-source topic files into WinHelp RTF files in a directory,
// with their topic structure (the first file is the master); prints each
// file written and each message of the conversion.

#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/markup_parser_registration.h"
#include "output/rtfconvert/topic_files_to_rtf.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "tools/symbol_table_file.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Shown both in the usage error and in the command table, so one edit changes both.
const char* const kTopicsRTFUsage = "-o DIR [--symbols FILE.Q4R] TOPICFILE...";

// The conversion's log entries, one a line, as they come.
class ConversionMessagePrinter : public TqsBaseLogger {
public:
    explicit ConversionMessagePrinter(std::ostream& out) : out_(out) {}
    // The level is ignored: whether an entry prints depends on its kind alone.
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        switch (kind) {
            case LogEntryKind::UserWarning: out_ << "warning: " << text << '\n'; break;
            case LogEntryKind::DevWarning: out_ << "developer warning: " << text << '\n'; break;
            case LogEntryKind::Bug: out_ << "bug: " << text << '\n'; break;
            // Entries of other kinds are dropped without a line.
            default: break;
        }
    }

private:
    // Held by reference, so the stream must outlive the printer.
    std::ostream& out_;
};

int ConvertTopicsToRTF(const std::vector<std::string>& args, std::ostream& out) {
    TRTFDirectoryConversion request;
    std::string symbolsFile;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // A closing "-o" or "--symbols" has no value, matches neither option below and, as it
        // starts with a dash, ends in the usage error.
        const bool hasValue = i + 1 < args.size();
        // The value is taken even if it starts with a dash. With "-o out A.xml", i moves from 0 to
        // 1 here and the loop goes on at 2, where A.xml becomes a topic file.
        if (args[i] == "-o" && hasValue)
            request.OutputDirectory = args[++i];
        else if (args[i] == "--symbols" && hasValue)
            symbolsFile = args[++i];
        else if (!args[i].empty() && args[i][0] != '-')
            request.TopicFiles.push_back(args[i]);
        else
            usage = true;
    }
    if (usage || request.OutputDirectory.empty() || request.TopicFiles.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool topics rtf " << kTopicsRTFUsage << '\n';
        return 2;
    }
    ConversionMessagePrinter printer(out);
    // Declared after printer, so the scope ends before the logger it was given is destroyed.
    LoggerScope scope(printer);
    RegisterMarkupParser();
    // Lives outside the try block, so the names it holds when an exception arrives are still
    // printed below.
    std::vector<std::string> written;
    int result = 0;
    try {
        std::unique_ptr<TL1OPascalSymbolTable> table;
        if (!symbolsFile.empty()) {
            table = LoadSymbolTableFile(symbolsFile);
            // The request gets a bare pointer; table keeps ownership and lives until the try block
            // ends, which is after the conversion call.
            request.SymbolTable = table.get();
        }
        ConvertTopicFilesToRTFDirectory(request, written);
    } catch (const EAbort&) {
        // This handler stands before the one for Exception, so an abort gets this fixed text
        // instead of its own message.
        std::cerr << "vessaro-tool: a topic file did not parse\n";
        result = 1;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.what() << '\n';
        result = 1;
    }
    for (const std::string& file : written) out << file << '\n';
    out.flush();
    return result;
}

}  // namespace

void AddTopicsRTFCommands(CommandTable& table) {
    table.push_back({"topics rtf", kTopicsRTFUsage,
                     "converts help-source topic files (the first is the master) into WinHelp RTF files in DIR, "
                     "with their topic structure; --symbols links the library's types; prints each file written "
                     "and each message",
                     kAnyArgumentCount, ConvertTopicsToRTF});
}

}  // namespace vessaro::tool
