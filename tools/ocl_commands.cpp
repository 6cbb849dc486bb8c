// The OCL and objects-viewer commands: tokenize an OCL expression, evaluate
// one over the object models as the program loads them, and print the
// objects viewer's rows.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_directories.h"
#include "mainwindow/registration.h"
#include "mainwindow/startup_packages.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/ocl/lexer/ocl_syntax_problem.h"
#include "objectmodel/ocl/lexer/ocl_tokenizer.h"
#include "objectmodel/ocl/parser/ocl_parser.h"
#include "objectmodel/viewer/objects_viewer_model.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// The registry made as start-up makes it, with the packages beside the
// program loaded and the models completed; released when the command ends.
class TProgramModels {
public:
    TProgramModels() {
        RegisterAllComponents();
        SetResourceProgramDirectory("");
        CreateQ4XApplication();
        LoadPackagesAtStartUp();
    }
    ~TProgramModels() { TheComponentRegistry() = nullptr; }
    TProgramModels(const TProgramModels&) = delete;
    TProgramModels& operator=(const TProgramModels&) = delete;
};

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

// <value> : <type>
int OclEval(const std::vector<std::string>& args, std::ostream& out) {
    const TProgramModels models;
    return Reporting(out, [&] {
        const IntfPtr<IOCLExpression> expression = CreateOCLParser()->ParseExpression(args[0]);
        const IntfPtr<IOCLValue> value = expression->Evaluate(nullptr);
        out << value->AsString() << " : " << value->GetType()->GetName() << '\n';
    });
}

// total <count>, then "<namespace> <count>" with "  <type> <count>" under it.
int ObjectModelCounts(const std::vector<std::string>&, std::ostream& out) {
    const TProgramModels models;
    TQ4XObjectsViewerModel viewer;
    viewer.Initialize(Q4X_GetObjectModels().get());
    out << "total " << viewer.GetTotalInstanceCount() << '\n';
    for (const TObjectsViewerRow& row : viewer.GetRows()) {
        out << row.name << ' ' << row.instanceCount << '\n';
        for (const TObjectsViewerRow& type : row.children) out << "  " << type.name << ' ' << type.instanceCount << '\n';
    }
    return 0;
}

}  // namespace

void AddOCLCommands(CommandTable& table) {
    table.push_back({"ocl tokens", "EXPR",
                     "prints each token of the OCL expression as its kind name, offset (UTF-16 units) and text "
                     "(line breaks and tabs as \\r \\n \\t); a lexical error prints error <offset>:<length> <text> "
                     "and the answer is 1",
                     1, OclTokens});
    table.push_back({"ocl eval", "EXPR",
                     "loads the resource packages beside the program, completes the models, evaluates the OCL "
                     "expression and prints <value> : <type>; a syntax problem prints error <offset>:<length> <text> "
                     "and the answer is 1",
                     1, OclEval});
    table.push_back({"objectmodel counts", "",
                     "loads the resource packages beside the program and prints the objects viewer's rows: the "
                     "total, each namespace with its instance count and its types with their own counts",
                     0, ObjectModelCounts});
}

}  // namespace vessaro::tool
