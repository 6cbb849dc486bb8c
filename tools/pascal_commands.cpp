/*
 * Runs the Object Pascal lexer and parser over files named on the command line, at three depths:
 * the tokens of one file, each file parsed as a unit by itself, or all files parsed as one project
 * through a cache directory. Each command reads the -D and -I options through UnitArguments and
 * answers 2 for arguments it can't use. Messages gather in a list during the work and are printed
 * afterwards, once the sources have been gone through for their positions. The two parsing
 * commands end with a count of units and answer 1 if one failed, while the token command answers 0
 * whatever its messages say.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_places.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/model/model_dump.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/preprocessing_lexer.h"
#include "sourceanalysis/parsing/quiet_parse_settings.h"
#include "framework/properties/global_settings.h"
#include "framework/components/silent_status_reporter.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/cache/directory_units_table_provider.h"
#include "sourceanalysis/units/file_list_project.h"
#include "sourceanalysis/units/units_in_project_parser.h"
#include "tools/tool_commands.h"
#include "tools/unit_arguments.h"
#include "tools/units_as_project.h"

namespace vessaro::tool {

namespace {

// Looks for include files in the directories given with -I.
class SearchPathResolver : public TInterfacedObject, public IqsFilenameResolver {
public:
    explicit SearchPathResolver(std::vector<std::string> directories) : directories_(std::move(directories)) {}
    // A name without an extension is taken for a unit, so "Utils" is looked up as "Utils.pas"
    // while "defs.inc" is kept. The directories are tried in the order of the -I options and the
    // first hit wins. An empty result means that none has the file.
    std::string ResolveUnitFileName(const std::string& name, const std::string&) override {
        const std::string fileName = ExtractFileExt(name).empty() ? name + ".pas" : name;
        for (const std::string& directory : directories_) {
            const std::string found = FindFileIgnoringCase(JoinPath(directory, NativePath(fileName)));
            if (!found.empty()) return found;
        }
        return {};
    }

private:
    std::vector<std::string> directories_;
};

// A scanned source with the offsets at which its lines begin (CR LF, CR and
// LF each end one line, as the line-and-column calculator counts them).
struct SeenSource {
    // This counted reference keeps the text buffer alive after the lexer has left the source.
    // Holds and Position compare token addresses with that buffer.
    IntfPtr<Iqs_CharacterSource> source;
    std::vector<std::int32_t> lineStarts;

    // Begins with 0 and adds the offset after each line end, so the list is ascending and never
    // empty. For "a\r\nb" the CR at 1 is followed by LF, i steps to 2, and one start is added at
    // 3: the list is 0, 3.
    explicit SeenSource(IntfPtr<Iqs_CharacterSource> s) : source(std::move(s)) {
        const char* text = source->GetBuffer();
        const std::int32_t length = source->GetLength();
        lineStarts.push_back(0);
        for (std::int32_t i = 0; i < length; ++i) {
            if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') ++i;
            if (text[i] == '\r' || text[i] == '\n') lineStarts.push_back(i + 1);
        }
    }
    // The end address counts as inside, so a token of no length at the very end of the text still
    // finds its source.
    bool Holds(const char* address) const {
        return address >= source->GetBuffer() && address <= source->GetBuffer() + source->GetLength();
    }
    // Gives line and column, both counted from 0, for an address that Holds accepts. With line
    // starts 0 and 3, offset 4 lies past both, so the line is 2 - 1 = 1 and the column 4 - 3 = 1,
    // printed as "1:1". Since the first start is 0, the line can't go below 0.
    std::string Position(const char* address) const {
        const auto offset = static_cast<std::int32_t>(address - source->GetBuffer());
        const auto line = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin() - 1;
        return std::to_string(line) + ":" + std::to_string(offset - lineStarts[static_cast<size_t>(line)]);
    }
};

// Puts the text in quotes with its control characters, quotes and backslashes escaped, so that a
// token spanning several lines still takes one line of output. Bytes from 0x80 up pass through
// unchanged.
std::string Escaped(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        switch (c) {
            case '\r':
                result += "\\r";
                break;
            case '\n':
                result += "\\n";
                break;
            case '\t':
                result += "\\t";
                break;
            case '"':
                result += "\\\"";
                break;
            case '\\':
                result += "\\\\";
                break;
            default:
                // Plain char may be signed, and a byte from 0x80 up would then be negative and
                // pass for a control character. The cast prevents that.
                if (static_cast<unsigned char>(c) < 0x20) {
                    // Room for the backslash, the x, two hex digits and the closing zero, as in
                    // \x01.
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                    result += hex;
                } else {
                    result += c;
                }
        }
    }
    return result + "\"";
}

const char* const kTokensUsage = "[-D DEFINE]... [-I DIRECTORY]... FILE";

int PrintTokens(const std::vector<std::string>& args, std::ostream& out) {
    UnitArguments units;
    std::string fileName;
    for (size_t i = 0; i < args.size(); ++i) {
        if (units.Read(args, i)) continue;
        const std::string& arg = args[i];
        if (fileName.empty() && !arg.empty() && arg[0] != '-') {
            fileName = arg;
        } else {
            // A second file name, an unknown option or an empty word ends up here. Clearing the
            // name makes the check after the loop print the usage.
            fileName.clear();
            break;
        }
    }
    if (fileName.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool pascal tokens " << kTokensUsage << '\n';
        return 2;
    }
    // The lexer is given the address of this list, so the list is declared before the lexer and
    // destroyed after it.
    TStringList defines;
    AddStrings(defines, units.defines);
    const std::vector<std::string>& directories = units.directories;

    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetDefines(&defines);
    if (!directories.empty())
        lexer->SetFilenameResolver(IntfPtr<IqsFilenameResolver>(new SearchPathResolver(directories)));
    lexer->SetNextProcessingMessages(messages);
    lexer->SetSourceFile(fileName);

    std::vector<SeenSource> sources;
    // No index can equal this value, so the first source gets its heading even though its index is
    // 0.
    size_t shown = SIZE_MAX;
    while (TqsDelphiToken* token = lexer->NextToken()) {
        const IntfPtr<Iqs_CharacterSource> current = lexer->GetCharacterSource();
        // Sources are told apart by object, not by name, and each is added once, when it is first
        // seen as the lexer's current source. Its line starts are worked out at that moment.
        if (std::none_of(sources.begin(), sources.end(), [&](const SeenSource& s) { return s.source == current; }))
            sources.emplace_back(current);
        const SeenSource* holder = nullptr;
        for (size_t i = 0; i < sources.size(); ++i) {
            if (!token->Start() || !sources[i].Holds(token->Start())) continue;
            holder = &sources[i];
            // The heading is written only when the source changes. After the tokens of an include
            // file, the heading of the including file therefore appears again.
            if (i != shown) out << "== " << holder->source->GetFileName() << '\n';
            shown = i;
        }
        // A token with no start address, or one that lies in no known source, gets "-" in place of
        // a position.
        out << (holder ? holder->Position(token->Start()) : "-") << ' ' << static_cast<int>(token->GetKind()) << ' '
            << token->GetClassName() << ' ' << Escaped(token->GetText()) << '\n';
    }

    // Two source objects can bear the same file name, for instance when a file is included twice.
    // Each name is passed to the messages only once, and this must be done before the messages are
    // printed.
    std::vector<std::string> fed;
    for (const SeenSource& s : sources) {
        const std::string name = s.source->GetFileName();
        if (std::find(fed.begin(), fed.end(), name) != fed.end()) continue;
        fed.push_back(name);
        s.source->FeedTo(messages.get());
    }
    // Grouped by source (the list is sorted by source name), each group headed
    // by its name.
    out << "== messages\n";
    std::string group;
    for (int i = 0; i < messages->Count(); ++i) {
        IntfPtr<IqsProcessingMessage> m = messages->GetMessage(i);
        const std::string name = m->GetSourceInfo() ? m->GetSourceInfo()->GetName() : std::string();
        // The test for the first message is needed because group starts out empty: a first message
        // without a source has an empty name too and would otherwise get no heading.
        if (i == 0 || name != group) out << "== " << name << '\n';
        group = name;
        out << static_cast<int>(m->GetKind()) << ' ' << m->GetLine() << ':' << m->GetColumn() << ' ' << m->GetText()
            << '\n';
    }
    return 0;
}


const char* const kParseUsage = "[-D DEFINE]... [-I DIRECTORY]... [--dump] FILE...";

// Parses each file as a unit with doc comments and implementation; prints
// its messages, with --dump its model, and last the count of units.
int ParseUnits(const std::vector<std::string>& args, std::ostream& out) {
    UnitArguments units;
    std::vector<std::string> files;
    bool dump = false;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (units.Read(args, i)) continue;
        const std::string& arg = args[i];
        if (arg == "--dump") {
            dump = true;
        } else if (!arg.empty() && arg[0] != '-') {
            files.push_back(arg);
        } else {
            usage = true;
        }
    }
    if (usage || files.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool pascal parse " << kParseUsage << '\n';
        return 2;
    }
    TStringList defines;
    AddStrings(defines, units.defines);
    const std::vector<std::string>& directories = units.directories;

    int parsed = 0;
    int failed = 0;
    for (const std::string& fileName : files) {
        // Messages and settings are made anew for each file, so a file's output holds its own
        // messages only. The defines are one list shared by all the files.
        IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
        IntfPtr<IqsDelphiParserSettings> settings = QuietDocParseSettings(&defines, messages);
        if (!directories.empty())
            settings->SetFilenameResolver(IntfPtr<IqsFilenameResolver>(new SearchPathResolver(directories)));
        std::unique_ptr<TOPascal_Unit> unit;
        IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
        // An exception is printed and leaves unit null, which counts the file as failed below.
        // Messages collected before it are still printed, and the next file is parsed as usual.
        try {
            unit = parser->ParseUnit(fileName, settings);
        } catch (const std::exception& error) {
            out << fileName << ": error " << error.what() << '\n';
        }
        // Must come before the loop, which prints the line and column of each message.
        FillLinesAndColumnsFromFiles(*messages);
        for (int i = 0; i < messages->Count(); ++i) {
            IntfPtr<IqsProcessingMessage> m = messages->GetMessage(i);
            // A message of an include file names that file.
            const std::string source = m->GetSourceInfo() ? m->GetSourceInfo()->GetName() : std::string();
            // A source name that is empty or begins with "::" is replaced by the name of the file
            // being parsed, so each line starts with a usable file name.
            out << (source.empty() || source.starts_with("::") ? fileName : source) << ": "
                << static_cast<int>(m->GetKind()) << ' ' << m->GetLine() << ':' << m->GetColumn() << ' '
                << m->GetText() << '\n';
        }
        if (unit) {
            ++parsed;
            if (dump) out << DumpUnit(*unit);
        } else {
            ++failed;
        }
    }
    // With three files of which one throws, this prints "2 units parsed, 1 failed" and the answer
    // is 1.
    out << parsed << " units parsed, " << failed << " failed\n";
    return failed > 0 ? 1 : 0;
}

const char* const kProjectUsage = "[-D DEFINE]... [-I DIRECTORY]... --cache DIRECTORY FILE...";

// Parses the files as the units of one project through the parsed-unit
// cache in the directory; prints the messages as <file>: <kind>
// <line>:<column> <text>, then what became of the units.
int ParseProject(const std::vector<std::string>& args, std::ostream& out) {
    UnitArguments units;
    std::vector<std::string> files;
    std::string cacheDirectory;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (units.Read(args, i)) continue;
        const std::string& arg = args[i];
        // Without a word after it, "--cache" falls through to the usage message because it begins
        // with '-'. A repeated option replaces the directory given before.
        if (arg == "--cache" && i + 1 < args.size()) {
            cacheDirectory = args[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            // The cache knows a unit by its full file name.
            files.push_back(FullUnitFileName(arg));
        } else {
            usage = true;
        }
    }
    if (usage || files.empty() || cacheDirectory.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool pascal project " << kProjectUsage << '\n';
        return 2;
    }

    // Tables, providers and cache are each made from the one before. As locals they are destroyed
    // in reverse order, so none of them outlives what it was built on.
    TdmCacheTables tables;
    IntfPtr<TqsDatasetProviderList> providers(new TqsDatasetProviderList);
    // The directory is made absolute and its "." and ".." parts are resolved, so "cache/../units"
    // given in /work becomes "/work/units".
    providers->Register(IntfPtr<IqsDatasetProvider>(new TDirectoryDelphiUnitsTableProvider(
        tables, std::filesystem::absolute(cacheDirectory).lexically_normal().string())));
    auto cache = MakeInterface<TQ4RDelphiUnitsDatabase>(*providers);
    IntfPtr<IVessaroProject> project(new TqsFileListProject(files, units.directories, units.defines,
                                                            VessaroSettings().GetDefaultDelphiVersion()));
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    // Declared outside the block so that the counts outlast the parser. The parser gets plain
    // pointers to project and cache and is released at the end of the block, while both still
    // exist.
    UnitsInProjectCounts counts;
    {
        auto parser = MakeInterface<TQ4R_UnitsInProjectParser>(project.get(), cache.get());
        counts = parser->ParseAllUnits(messages, IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter));
    }
    FillLinesAndColumnsFromFiles(*messages);
    for (int i = 0; i < messages->Count(); ++i) {
        IntfPtr<IqsProcessingMessage> m = messages->GetMessage(i);
        // A message without a source has no single file to fall back on here, unlike in
        // ParseUnits, so its line begins with the colon.
        const std::string name = m->GetSourceInfo() ? m->GetSourceInfo()->GetName() : std::string();
        out << name << ": " << static_cast<int>(m->GetKind()) << ' ' << m->GetLine() << ':' << m->GetColumn() << ' '
            << m->GetText() << '\n';
    }
    // A file left out is only a warning. It has its own count at the end of the summary and does
    // not change the answer, which depends on the failed units alone.
    for (const LeftOutUnitFile& file : counts.LeftOut) out << "warning: " << file.Warning << '\n';
    out << counts.Parsed << " units parsed, " << counts.FromCache << " units taken from the cache, " << counts.Failed
        << " failed";
    if (!counts.LeftOut.empty()) out << ", " << counts.LeftOut.size() << " left out";
    out << '\n';
    return counts.Failed > 0 ? 1 : 0;
}

}  // namespace

// The commands accept any number of arguments in the table because each checks its own words and
// prints its own usage. The usage constants serve both places, which keeps the two texts alike.
void AddPascalCommands(CommandTable& table) {
    table.push_back({"pascal tokens", kTokensUsage,
                     "the Object Pascal tokens of the file after conditional compilation, one a line as "
                     "<line>:<column> <kind> <class> <text>, then the messages",
                     kAnyArgumentCount, PrintTokens});
    table.push_back({"pascal parse", kParseUsage,
                     "parses each file as a unit: its messages as <file>: <kind> <line>:<column> <text>, with "
                     "--dump the model, then \"<N> units parsed, <M> failed\"",
                     kAnyArgumentCount, ParseUnits});
    table.push_back({"pascal project", kProjectUsage,
                     "parses the files as the units of one project, in dependency order, through the parsed-unit "
                     "cache in the directory: the messages as <file>: <kind> <line>:<column> <text>, a line "
                     "\"warning: <text>\" for each file left out because another declares its unit, then \"<N> "
                     "units parsed, <M> units taken from the cache, <K> failed\" (\", <L> left out\" when some are)",
                     kAnyArgumentCount, ParseProject});
}

}  // namespace vessaro::tool
