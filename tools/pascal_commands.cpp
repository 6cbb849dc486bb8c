#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/file_lookup.h"
#include "foundation/file_names.h"
#include "foundation/line_and_col_calculator.h"
#include "sourceanalysis/preprocessing_lexer.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Looks for include files in the directories given with -I.
class SearchPathResolver : public TInterfacedObject, public IqsFilenameResolver {
public:
    explicit SearchPathResolver(std::vector<std::string> directories) : directories_(std::move(directories)) {}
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
    IntfPtr<Iqs_CharacterSource> source;
    std::vector<std::int32_t> lineStarts;

    explicit SeenSource(IntfPtr<Iqs_CharacterSource> s) : source(std::move(s)) {
        const char* text = source->GetBuffer();
        const std::int32_t length = source->GetLength();
        lineStarts.push_back(0);
        for (std::int32_t i = 0; i < length; ++i) {
            if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') ++i;
            if (text[i] == '\r' || text[i] == '\n') lineStarts.push_back(i + 1);
        }
    }
    bool Holds(const char* address) const {
        return address >= source->GetBuffer() && address <= source->GetBuffer() + source->GetLength();
    }
    std::string Position(const char* address) const {
        const auto offset = static_cast<std::int32_t>(address - source->GetBuffer());
        const auto line = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin() - 1;
        return std::to_string(line) + ":" + std::to_string(offset - lineStarts[static_cast<size_t>(line)]);
    }
};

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
                if (static_cast<unsigned char>(c) < 0x20) {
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
    TStringList defines;
    std::vector<std::string> directories;
    std::string fileName;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if ((arg == "-D" || arg == "-I") && i + 1 < args.size()) {
            (arg == "-D" ? defines.Add(args[++i]), void() : directories.push_back(args[++i]));
        } else if (arg.size() > 2 && (arg.rfind("-D", 0) == 0 || arg.rfind("-I", 0) == 0)) {
            (arg[1] == 'D' ? defines.Add(arg.substr(2)), void() : directories.push_back(arg.substr(2)));
        } else if (fileName.empty() && !arg.empty() && arg[0] != '-') {
            fileName = arg;
        } else {
            fileName.clear();
            break;
        }
    }
    if (fileName.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool pascal tokens " << kTokensUsage << '\n';
        return 2;
    }

    IntfPtr<TqsPreprocessingDelphiLexer> lexer(new TqsPreprocessingDelphiLexer);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetDefines(&defines);
    if (!directories.empty())
        lexer->SetFilenameResolver(IntfPtr<IqsFilenameResolver>(new SearchPathResolver(directories)));
    lexer->SetNextProcessingMessages(messages);
    lexer->SetSourceFile(fileName);

    std::vector<SeenSource> sources;
    size_t shown = SIZE_MAX;
    while (TqsDelphiToken* token = lexer->NextToken()) {
        const IntfPtr<Iqs_CharacterSource> current = lexer->GetCharacterSource();
        if (std::none_of(sources.begin(), sources.end(), [&](const SeenSource& s) { return s.source == current; }))
            sources.emplace_back(current);
        const SeenSource* holder = nullptr;
        for (size_t i = 0; i < sources.size(); ++i) {
            if (!token->Start() || !sources[i].Holds(token->Start())) continue;
            holder = &sources[i];
            if (i != shown) out << "== " << holder->source->GetFileName() << '\n';
            shown = i;
        }
        out << (holder ? holder->Position(token->Start()) : "-") << ' ' << static_cast<int>(token->GetKind()) << ' '
            << token->GetClassName() << ' ' << Escaped(token->GetText()) << '\n';
    }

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
        if (i == 0 || name != group) out << "== " << name << '\n';
        group = name;
        out << static_cast<int>(m->GetKind()) << ' ' << m->GetLine() << ':' << m->GetColumn() << ' ' << m->GetText()
            << '\n';
    }
    return 0;
}

}  // namespace

void AddPascalCommands(CommandTable& table) {
    table.push_back({"pascal tokens", kTokensUsage,
                     "the Object Pascal tokens of the file after conditional compilation, one a line as "
                     "<line>:<column> <kind> <class> <text>, then the messages",
                     kAnyArgumentCount, PrintTokens});
}

}  // namespace vessaro::tool
