#pragma once
// Writing a document back to the file it was read from, so that only what
// changed in its tree changes in the file: what the file holds outside the
// tree (byte-order mark, XML declaration and document-type line as written,
// the line end of its lines, a line end at its end) is read from the file's
// text and written again around the tree.

#include <string>
#include <string_view>

namespace vessaro {

class IqsQ4RMLDocument;

struct TMarkupFileLayout {
    std::string byteOrderMark;
    // "<?xml ...?>" as written at the very start; empty when there is none.
    std::string xmlDeclaration;
    // "<!DOCTYPE ...>" as written, internal subset included; empty when none.
    std::string docTypeDeclaration;
    // The line end of the file's first line (LineBreakOf).
    std::string lineBreak = "\n";
    // The file ends with a line end after its last markup.
    bool finalLineBreak = false;
};

TMarkupFileLayout ReadMarkupFileLayout(std::string_view text);

// The line end a file of that text is written back with: CR LF when its
// first line ends with CR LF, else LF (also for a text without line ends and
// for a file not yet written).
std::string LineBreakOf(std::string_view text);

// The document as the file's markup: the layout's byte-order mark, XML
// declaration and document-type line (where it has none, the document's own
// as TSGML_Document::WriteTo writes them), the top-level items laid out by the
// break flags with the layout's line end, and a final line end when the
// layout has one.
std::string WriteDocumentForFile(IqsQ4RMLDocument& document, const TMarkupFileLayout& layout);

}  // namespace vessaro
