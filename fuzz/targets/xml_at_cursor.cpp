// What the XML editor's commands read at the caret: the element open at the
// end of a text (the text before the caret, of any state), and the start
// tag of the text read into an element as Inspect Element reads it.

#include <string>

#include "editors/schemas/element_at_cursor.h"
#include "editors/xml/start_tag_parser.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

int XMLAtCursor(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string text(AsText(data, size));
    if (text.empty() || TooManyTagOpeners(text, 2000)) return 0;
    RegisterMarkupParser();
    TSGML_DTD& schema = TheHelpSourceDTD();
    Expect([&] {
        const IntfPtr<TqsXMLFragmentParser> parser = MakeInterface<TqsXMLFragmentParser>();
        std::string name;
        bool failed = false;
        parser->GetOpenElementName(text, &schema, name, failed, nullptr);
        if (failed) Finding("the fragment parser reported a failure");
        // The name is that of an open element: never the virtual root's.
        if (name.find("(Root Element)") != std::string::npos) Finding("the virtual root came out: " + name);
    });
    Expect([&] {
        const std::string tag = text.front() == '<' && text.back() == '>' && text.size() >= 2 ? text : "<" + text + ">";
        TqsStartTagParser parser;
        const std::unique_ptr<TSGML_element> element = parser.Parse(tag, schema.Namespace.get());
        if (element && element->GetSubItemCount() > 1) Finding("a parsed start tag has more than one child");
    });
    return 0;
}

}  // namespace vessaro::fuzz
