// The OCL and objects-viewer commands: tokenize an OCL expression, evaluate
// one over the object models as the program loads them (with the Delphi
// model filled from unit files), and print the objects viewer's rows.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/ocl/lexer/ocl_syntax_problem.h"
#include "objectmodel/ocl/lexer/ocl_tokenizer.h"
#include "objectmodel/ocl/parser/ocl_parser.h"
#include "objectmodel/viewer/objects_viewer_model.h"
#include "tools/delphi_model_sources.h"
#include "tools/program_models.h"
#include "tools/tool_commands.h"
#include "tools/unit_arguments.h"

namespace vessaro::tool {

namespace {

// Line breaks and tabs of a token's text written as \r, \n and \t.
std::string Visible(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\r')
            result += "\\r";
        else if (c == '\n')
            result += "\\n";
        else if (c == '\t')
            result += "\\t";
        else
            result += c;
    }
    return result;
}

// A syntax problem as "error <offset>:<length> <text>", anything else as the
// tool's error; the notice of what is not implemented was shown already.
template <class Action>
int Reporting(std::ostream& out, Action action) {
    try {
        action();
        return 0;
    } catch (const EQ4XSyntaxProblem& e) {
        out << "error " << e.Offset() << ':' << e.Length() << ' ' << e.Message() << '\n';
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
    }
    return 1;
}

// <kind name> <offset> <text>
int OclTokens(const std::vector<std::string>& args, std::ostream& out) {
    const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
    return Reporting(out, [&] {
        tokenizer->SetText(args[0]);
        while (TQ4X_OCLToken* token = tokenizer->NextToken())
            out << OCLTokenKindName(token->GetKind()) << ' ' << token->GetOffset() << ' ' << Visible(token->GetText())
                << '\n';
    });
}

// The -D and -I options (anywhere before a "--") taken into units; the other
// words in order. After "--" every word is one of them, so that an
// expression may begin with "-D" or "-I".
std::vector<std::string> WordsAfterUnitOptions(const std::vector<std::string>& args, UnitArguments& units) {
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!optionsEnded && args[i] == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !units.Read(args, i)) words.push_back(args[i]);
    }
    return words;
}

const char* const kOclEvalArguments = "[-D DEFINE]... [-I DIRECTORY]... [--] EXPR [SOURCES...]";
const char* const kCountsArguments = "[-D DEFINE]... [-I DIRECTORY]... [SOURCES...]";

// The Delphi model filled from the sources when there are any; a source
// that does not parse is named on standard error.
DelphiModelFromSources FillFromSources(const std::vector<std::string>& sources, const UnitArguments& units) {
    if (sources.empty()) return {};
    return FillDelphiModelFromSources(sources, units, std::cerr);
}

// <value> : <type>
int OclEval(const std::vector<std::string>& args, std::ostream& out) {
    UnitArguments units;
    std::vector<std::string> words = WordsAfterUnitOptions(args, units);
    if (words.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool ocl eval " << kOclEvalArguments << '\n';
        return 2;
    }
    const std::string expressionText = words.front();
    words.erase(words.begin());
    const TProgramModels models;
    bool parsed = true;
    const int answer = Reporting(out, [&] {
        const DelphiModelFromSources model = FillFromSources(words, units);
        parsed = model.notParsed == 0;
        const IntfPtr<IOCLExpression> expression = CreateOCLParser()->ParseExpression(expressionText);
        const IntfPtr<IOCLValue> value = expression->Evaluate(nullptr);
        out << value->AsString() << " : " << value->GetType()->GetName() << '\n';
    });
    return answer == 0 && !parsed ? 1 : answer;
}

// total <count>, then "<namespace> <count>" with "  <type> <count>" under it.
int ObjectModelCounts(const std::vector<std::string>& args, std::ostream& out) {
    UnitArguments units;
    const std::vector<std::string> sources = WordsAfterUnitOptions(args, units);
    for (const std::string& source : sources)
        if (source.empty() || source[0] == '-') {
            std::cerr << "vessaro-tool: usage: vessaro-tool objectmodel counts " << kCountsArguments << '\n';
            return 2;
        }
    const TProgramModels models;
    bool parsed = true;
    const int answer = Reporting(out, [&] {
        const DelphiModelFromSources model = FillFromSources(sources, units);
        parsed = model.notParsed == 0;
        TQ4XObjectsViewerModel viewer;
        viewer.Initialize(Q4X_GetObjectModels().get());
        out << "total " << viewer.GetTotalInstanceCount() << '\n';
        for (const TObjectsViewerRow& row : viewer.GetRows()) {
            out << row.name << ' ' << row.instanceCount << '\n';
            for (const TObjectsViewerRow& type : row.children)
                out << "  " << type.name << ' ' << type.instanceCount << '\n';
        }
    });
    return answer == 0 && !parsed ? 1 : answer;
}

}  // namespace

void AddOCLCommands(CommandTable& table) {
    table.push_back({"ocl tokens", "EXPR",
                     "prints each token of the OCL expression as its kind name, offset (UTF-16 units) and text "
                     "(line breaks and tabs as \\r \\n \\t); a lexical error prints error <offset>:<length> <text> "
                     "and the answer is 1",
                     1, OclTokens});
    table.push_back({"ocl eval", kOclEvalArguments,
                     "loads the resource packages beside the program, completes the models, fills the Delphi model "
                     "from the sources (parsed as one project with the defines and include directories), "
                     "evaluates the OCL expression and prints <value> : <type>; a syntax problem prints error "
                     "<offset>:<length> <text> and the answer is 1, as it is when a source does not parse; after "
                     "\"--\" no word is an option, so an expression may begin with -D or -I",
                     kAnyArgumentCount, OclEval});
    table.push_back({"objectmodel counts", kCountsArguments,
                     "loads the resource packages beside the program, fills the Delphi model from the sources as "
                     "ocl eval does and prints the objects viewer's rows: the total, each namespace with its "
                     "instance count and its types with their own counts",
                     kAnyArgumentCount, ObjectModelCounts});
}

}  // namespace vessaro::tool
