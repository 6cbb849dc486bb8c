// template lex and template run: split a template file into its lexemes, or
// load it into an engine holding the demonstration objects and write the
// output of one of its templates.

#include <charconv>
#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "output/parsingkit/lexeme_list.h"
#include "output/parsingkit/parsing_errors.h"
#include "output/templato/template_parts.h"
#include "output/templato/templato_demo_objects.h"
#include "output/templato/templato_lexeme_listing.h"
#include "output/templato/templato_parsing_task.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// One lexeme a line, then the lexer's messages; 1 when there are any.
int LexTemplateFile(const std::vector<std::string>& args, std::ostream& out) {
    const std::string& file = args[0];
    TqsTemplatoParsingTask task;
    task.SetUsesWaitCursor(false);
    task.Prepare();
    try {
        task.LexFile(file);
    } catch (const EL1Parsing_Error&) {
        // A name past its line stops the lexer; its message follows.
    }
    const TqsAbstractLexemes& lexemes = *task.Lexemes();
    for (int i = 0; i < lexemes.Count(); ++i) out << ListTemplatoLexeme(*lexemes.Get(i)) << '\n';
    const auto messages = task.MessagesWithLineInfo(kAllParsingMessageKinds);
    for (const TqsParsingMessageWithLineInfo& message : messages) out << FormatParsingMessage(file, message) << '\n';
    return messages.empty() ? 0 : 1;
}

int RunUsage() {
    std::cerr << "vessaro-tool: usage: vessaro-tool template run <file> <template> [--limit N]\n";
    return 2;
}

// A failed load has printed its messages to standard error and stops
// silently, which makes the exit code 1. A run past its limit stops with
// the error naming the template, also exit code 1.
int RunTemplate(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--limit")) return RunUsage();
    const std::string& file = args[0];
    const std::string& name = args[1];
    TDemoTemplatoEngine engine(out);
    if (args.size() == 4) {
        std::int64_t limit = 0;
        const std::string& text = args[3];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
        if (error != std::errc() || end != text.data() + text.size() || limit < 1) {
            std::cerr << "vessaro-tool: --limit takes a whole number above 0, not \"" << text << "\"\n";
            return 2;
        }
        engine.SetRunLimit({limit, limit, "--limit"});
    }
    engine.LoadTemplateFile(file);
    TqsCompiledTemplate* compiled = engine.FindTemplate(name);
    if (!compiled) {
        std::cerr << "vessaro-tool: no template named \"" << name << "\" in " << file << '\n';
        return 1;
    }
    compiled->Execute();
    out.flush();
    return 0;
}

}  // namespace

void AddTemplateCommands(CommandTable& table) {
    table.push_back({"template lex", "<file>",
                     "lists the lexemes of a template file (offset, class, written text), then its messages", 1,
                     LexTemplateFile});
    table.push_back({"template run", "<file> <template> [--limit N]",
                     "loads a template file against the demo objects (Demo, Item) and writes a template's output; "
                     "the run may write at most N bytes and take at most N steps (default: 256 MB and 256 "
                     "million steps)",
                     kAnyArgumentCount, RunTemplate});
}

}  // namespace vessaro::tool
