// bench-markup [MB ...]: parses generated documents of the given sizes (1, 2
// and 4 MB by default) against a schema and prints the time of the first
// parse, the best of five and the throughput, so that a time growing faster
// than the size shows at once. Not a test: timings depend on the machine.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/documents/schema.h"
#include "foundation/markup/markup_parser.h"
#include "foundation/messages/line_and_col_calculator.h"

using namespace vessaro;

namespace {

TSGML_DTD& BenchSchema() {
    static TSGML_DTD* schema = [] {
        auto* s = new TSGML_DTD("BenchTopic");
        s->AddElementType("BenchTopic", 1, kContentElementChoice)->SetAllowedSubElementsEx({"Title", "Section"}, false);
        s->AddElementType("Title", 0, kContentTextOnly);
        TSGML_DTD_Element* section = s->AddElementType("Section", 1, kContentElementChoice);
        section->SetAllowedSubElementsEx({"Title", "Para", "Section", "List"}, false);
        section->AddAttributeDef("Name", true, kAttributeImplied, "");
        TSGML_DTD_Element* para = s->AddElementType("Para", 0, kContentMixed);
        para->SetAllowedSubElementsEx({"B", "I", "Link", "Br"}, false);
        para->AddAttributeDef("Style", true, kAttributeDefault, "normal");
        s->AddElementType("B", 0, kContentMixed)->SetAllowedSubElementsEx({"I", "Link"}, false);
        s->AddElementType("I", 0, kContentMixed)->SetAllowedSubElementsEx({"B", "Link"}, false);
        s->AddElementType("Link", 0, kContentTextOnly)->AddAttributeDef("Target", true, kAttributeRequired, "");
        s->AddElementType("Br", 0, kContentEmpty);
        s->AddElementType("List", 0, kContentElementChoice)->SetAllowedSubElementsEx({"Item"}, false);
        s->AddElementType("Item", 0, kContentMixed)->SetAllowedSubElementsEx({"B", "I", "Link"}, false);
        s->Prepare();
        return s;
    }();
    return *schema;
}

// A topic of nested sections, paragraphs with inline markup, references,
// comments and lists, at least bytes long. Paragraphs close implicitly now
// and then, as SGML sources do.
std::string GenerateDocument(std::size_t bytes) {
    std::string text = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE BenchTopic>\r\n<BenchTopic>\r\n<Title>Bench</Title>\r\n";
    for (int n = 0; text.size() < bytes; ++n) {
        const std::string id = std::to_string(n);
        text += "<Section Name=\"s" + id + "\">\r\n  <Title>Section " + id + "</Title>\r\n";
        text += "  <!-- section " + id + " -->\r\n";
        for (int p = 0; p < 4; ++p) {
            text += "  <Para Style='plain'>Some <B>bold</B> and <I>italic <B>text</B></I> with a <Link Target=\"t" +
                    id + "\">link</Link>, &amp; a reference &#65; and a line<Br/>break.";
            text += p % 2 ? "</Para>\r\n" : "\r\n";
        }
        text += "  <List><Item>one</Item><Item>two &lt; three</Item></List>\r\n";
        text += "  <Section><Title>Inner</Title><Para>Inner text.</Para></Section>\r\n</Section>\r\n";
    }
    return text + "</BenchTopic>\r\n";
}

double ParseSeconds(const std::string& text) {
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("bench", false, "BenchTopic", true));
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    const auto start = std::chrono::steady_clock::now();
    IntfPtr<IqsQ4RMLDocument> document =
        parser->ParseMemory(source, static_cast<std::int32_t>(text.size()), false, &BenchSchema(), nullptr);
    const auto end = std::chrono::steady_clock::now();
    if (!document || parser->GetProcessingMessages()->Count() != 0) {
        std::fprintf(stderr, "bench-markup: the generated document did not parse cleanly\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // Keep freed trees in the heap: returned to the system, every run after
    // the first would fault its memory in again and time the kernel instead.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 256 << 20);
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<std::size_t>(std::atoi(argv[i])));
    if (sizes.empty()) sizes = {1, 2, 4};
    std::printf("%8s %12s %12s %10s\n", "MB", "first ms", "best ms", "MB/s");
    for (const std::size_t megabytes : sizes) {
        const std::string text = GenerateDocument(megabytes * 1024 * 1024);
        const double first = ParseSeconds(text);
        double best = first;
        for (int run = 0; run < 4; ++run) best = std::min(best, ParseSeconds(text));
        const double size = static_cast<double>(text.size()) / (1024.0 * 1024.0);
        std::printf("%8.2f %12.1f %12.1f %10.1f\n", size, first * 1000.0, best * 1000.0, size / best);
    }
    return 0;
}
