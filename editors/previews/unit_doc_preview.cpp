// The unit-doc preview's handlers.

#include "editors/previews/unit_doc_preview.h"

#include "foundation/documents/document_element.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro {

// Turns the elements of a unit-doc document into HTML for a preview. The constructor gives the
// base the style template file and the built-in schema, and RegisterElementProcessors ties element
// names to the EP_ methods. A handler writes its opening markup, calls ProcessSubItems to run the
// handlers of its children, then writes closing markup where it has any. WriteItemTable and
// WriteList hold markup shared by several handlers, and severalItems_ tells EP_ListItem which form
// of list WriteList has opened.
TqsUnitDocToHTMLPreviewConverter::TqsUnitDocToHTMLPreviewConverter(const std::string& elementStyleTemplateFile)
    : TqsPreviewConverterBase(elementStyleTemplateFile, &TheUnitDocDTD()) {}

// This override hides the base registration, so it calls it by qualified name; without that call
// the markup handlers set up there would not be registered.
void TqsUnitDocToHTMLPreviewConverter::RegisterElementProcessors() {
    TqsBaseHTMLBuilder::RegisterElementProcessors();
    using C = TqsUnitDocToHTMLPreviewConverter;
    for (const char* name :
         {"Classes", "Properties", "Methods", "Events", "Interfaces", "Types", "Routines", "Constants", "Variables"})
        RegisterElementProcessor(name, &C::EP_Group);
    // The built-in unit-doc schema names a constant "Const".
    for (const char* name :
         {"Class", "Property", "Method", "Event", "Interface", "Type", "Routine", "Constant", "Const", "Var"})
        RegisterElementProcessor(name, &C::EP_Member);
    RegisterElementProcessor("Params", &C::EP_Params);
    RegisterElementProcessor("Exceptions", &C::EP_Exceptions);
    // Params and exceptions share one row handler, as both are a name beside a description inside
    // the table that WriteItemTable opens.
    RegisterElementProcessor("Param", &C::EP_ParamItem);
    RegisterElementProcessor("Exception", &C::EP_ParamItem);
    RegisterElementProcessor("Desc", &C::EP_Desc);
    RegisterElementProcessor("Returns", &C::EP_Returns);
    RegisterElementProcessor("SeeAlso", &C::EP_SeeAlso);
    RegisterElementProcessor("Example", &C::EP_Example);
    RegisterElementProcessor("Authors", &C::EP_Authors);
    RegisterElementProcessor("CatRefs", &C::EP_CatRefs);
    RegisterElementProcessor("Author", &C::EP_ListItem);
    RegisterElementProcessor("CatRef", &C::EP_ListItem);
}

// The heading is the tag name itself, so a Methods element gives a bar reading "Methods". The
// bar's table is closed before the children run, which puts the members below it.
void TqsUnitDocToHTMLPreviewConverter::EP_Group(TSGML_element* element) {
    Write("<p><Table Border=\"0\" Width=\"100%\" BGColor=\"#000000\"><TR><TD><font color=\"#FFFFFF\">" +
          element->GetName() + "</Font></TD></TR></Table>");
    ProcessSubItems(element);
}

// Shows the kind and the name: a Method element named Open gives "Method" followed by a bold
// "Open".
void TqsUnitDocToHTMLPreviewConverter::EP_Member(TSGML_element* element) {
    Write("<p><Table Border=\"0\" Width=\"100%\" BGColor=\"#cccccc\"><TR><TD><font color=\"#000000\">" +
          element->GetName() + " <b>" + PreviewAttributeText(element, "Name") + "</b></Font></TD></TR></Table>");
    ProcessSubItems(element);
}

// The heading is a complete table, but the second table stays open while the children are
// processed. Handlers called there must therefore write whole rows, as EP_ParamItem does.
void TqsUnitDocToHTMLPreviewConverter::WriteItemTable(TSGML_element* element, const std::string& heading) {
    Write("<p><Table Border=\"0\" Width=\"100%\" BGColor=\"#000000\"><TR><TD><font color=\"#FFFFFF\">" + heading +
          "</Font></TD></TR></Table><Table Border=\"0\" Width=\"100%\" BGColor=\"#DDDDDD\">");
    ProcessSubItems(element);
    Write("</Table>");
}

void TqsUnitDocToHTMLPreviewConverter::EP_Params(TSGML_element* element) { WriteItemTable(element, "Parameters"); }

void TqsUnitDocToHTMLPreviewConverter::EP_Exceptions(TSGML_element* element) {
    WriteItemTable(element, "Exceptions");
}

void TqsUnitDocToHTMLPreviewConverter::EP_ParamItem(TSGML_element* element) {
    Write("<TR><TD>" + PreviewAttributeText(element, "Name") + "</TD><TD>");
    // Goes straight to the children of Desc, so EP_Desc does not run for it and no "Description"
    // heading lands in the cell. Without a Desc the cell stays empty.
    if (TSGML_element* desc = element->FindSubElement("Desc", 1)) ProcessSubItems(desc);
    Write("</TD></TR>");
}

void TqsUnitDocToHTMLPreviewConverter::EP_Desc(TSGML_element* element) {
    // An empty element writes nothing, which avoids a heading with no text under it.
    if (!ElementHasContent(element)) return;
    Write("<p><strong>Description</strong><br>");
    ProcessSubItems(element);
}

void TqsUnitDocToHTMLPreviewConverter::EP_Returns(TSGML_element* element) {
    Write("<p><strong>Returns</strong><br>");
    ProcessSubItems(element);
}

void TqsUnitDocToHTMLPreviewConverter::EP_SeeAlso(TSGML_element* element) {
    Write("<p><strong>See Also: </strong>");
    ProcessSubItems(element);
    Write("<p>");
}

void TqsUnitDocToHTMLPreviewConverter::EP_Example(TSGML_element* element) {
    Write("<p><Table Border=\"0\" Width=\"100%\" BGColor=\"#ccffcc\"><TR><TD><font color=\"#000000\">");
    // The title's content becomes the text of the green bar; an example without a title gets the
    // plain word.
    if (TSGML_element* title = element->FindSubElement("Title", 1))
        ProcessSubItems(title);
    else
        Write("Example");
    Write("</Font></TD></TR></Table>");
    ProcessSubItems(element);
    Write("<p>");
}

void TqsUnitDocToHTMLPreviewConverter::EP_Authors(TSGML_element* element) {
    WriteList(element, "Author", "Authors");
}

void TqsUnitDocToHTMLPreviewConverter::EP_CatRefs(TSGML_element* element) {
    WriteList(element, "Category", "Categories");
}

// With several children, such as two authors, it writes "Authors" and a bulleted list; otherwise
// it writes "Author" and the item as plain text after a line break.
void TqsUnitDocToHTMLPreviewConverter::WriteList(TSGML_element* element, const std::string& singular,
                                                 const std::string& plural) {
    // Resets the flag when the branch is left, also by an exception from a child's handler, so
    // later items do not get stray bullets.
    struct ClearedAfterwards {
        bool& flag;
        ~ClearedAfterwards() { flag = false; }
    };
    if (element->HasSeveralSubElements()) {
        Write("<p><strong>" + plural + "</strong>");
        Write("<ul>");
        severalItems_ = true;
        const ClearedAfterwards cleared{severalItems_};
        ProcessSubItems(element);
        Write("</ul>");
    } else {
        Write("<p><strong>" + singular + "</strong><br>");
        ProcessSubItems(element);
        Write("<p>");
    }
}

void TqsUnitDocToHTMLPreviewConverter::EP_ListItem(TSGML_element* element) {
    // The flag is on only while WriteList processes several items, so a single author or category
    // gets no list tags outside a list.
    if (severalItems_) Write("<li>");
    ProcessSubItems(element);
    if (severalItems_) Write("</li>");
}

}  // namespace vessaro
