// The kinds' table.

#include "editors/text/text_editor_kinds.h"

#include "foundation/base/errors.h"

namespace vessaro {

// Holds the fixed table of language kinds and the order in which their add-ins register. The kind
// number is also the row's index, so rows must stay in number order; -1 or 5 fails the assertion.
const TextEditorKind& TextEditorKindOf(int kind) {
    static const std::vector<TextEditorKind> kinds = {
        {0, "{1C96C274-C353-11D2-956D-0080ADC83DCD}", "Simple Pascal Text Editor", "PascalTextEditor",
         {"pas", "inc", "dpr"}, "Pascal", false},
        {1, "{1C96C273-C353-11D2-956D-0080ADC83DCD}", "Simple Basic Text Editor", "BasicTextEditor", {"bas"}, "VB",
         false},
        {2, "{80C284D5-C0D5-11D2-956A-0080ADC83DCD}", "Simple Java Text Editor", "JavaTextEditor", {"java"}, "Java",
         false},
        {3, "{1C96C272-C353-11D2-956D-0080ADC83DCD}", "Simple CPP Text Editor", "CPPTextEditor", {"cpp", "c", "h"},
         "CPP", false},
        {4, "{1C96C275-C353-11D2-956D-0080ADC83DCD}", "Simple HTML Text Editor", "HTMLTextEditor", {"htm", "html"},
         "HTML", true},
    };
    QS_ASSERT(kind >= 0 && kind < static_cast<int>(kinds.size()), "U_SyntaxMemoTextEditors");
    return kinds[static_cast<size_t>(kind)];
}

const std::vector<int>& TextEditorRegistrationOrder() {
    // QueueTextEditors registers just the kinds listed here, so a kind added to the table needs
    // its number in this list too.
    static const std::vector<int> order = {2, 3, 1, 0, 4};
    return order;
}

}  // namespace vessaro
