// The HTML previews as vessaro-screens shows them: a topic with its title
// bars, a non-scrolling region, a table and styled notes; a unit doc with
// its class, members, parameters, description and authors.

#include "tools/vessaro_screens_previews.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <memory>
#include <string>

#include "editors/previews/preview_generators.h"
#include "editors/qt/html_preview_viewers.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/markup/xml_writer.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro::screens {

namespace {

// Renders two built-in sample documents to HTML and saves a picture of each as a text browser
// shows it. Both pictures take the same path: the sample is parsed against its schema, a generator
// turns the root element into HTML, a viewer loads that into a browser, and the browser is grabbed
// to a PNG. They differ in schema, generator and viewer. An empty HTML string stands for failure
// and ends the work before any browser is made.
const char* const kPreviewTopic = R"(<!DOCTYPE QSHelpSource>
<QSHelpSource>
  <TopicBook Title="Shapes">
    <TopicEx ID="IDH_Shapes_Drawing">
      <Title>Drawing shapes</Title>
      <Body>
        <P>A <B>TSmplShape</B> paints itself on a canvas. See <A HREF="#kinds">the kinds of shapes</A>.</P>
        <Note>Call <InlineCode>BeginPaint</InlineCode> before the first shape.</Note>
        <Table Border="1"><TR><TH>Shape</TH><TH>Corners</TH></TR><TR><TD>Rectangle</TD><TD>4</TD></TR>
        <TR><TD>Triangle</TD><TD>3</TD></TR></Table>
        <Tip>Groups paint their shapes in order.</Tip>
        <Warning>A shape without a canvas raises.</Warning>
      </Body>
    </TopicEx>
    <Topic ID="IDH_Shapes_Kinds" Title="Kinds of shapes &lt;all&gt;">
      <NSR><A NAME="kinds"></A><H3>Kinds</H3></NSR>
      <UL><LI>Rectangle</LI><LI>Ellipse</LI><LI>Triangle</LI></UL>
    </Topic>
  </TopicBook>
</QSHelpSource>
)";

// Gives the generator one class with a method and a property. The method carries two parameters, a
// return value and an exception, so each of those sections has something to show.
const char* const kPreviewUnitDoc = R"(<!DOCTYPE QSUnitDoc>
<QSUnitDoc>
  <Classes>
    <Class Name="TSmplShape">
      <Summary>The base of every shape.</Summary>
      <Desc>A shape knows its <b>bounds</b> and paints itself on a canvas.</Desc>
      <Authors><Author>Ann Berg</Author><Author>Ola Dahl</Author></Authors>
      <Methods>
        <Method Name="Paint">
          <Desc>Paints the shape.</Desc>
          <Params>
            <Param Name="Canvas"><Desc>The canvas to paint on.</Desc></Param>
            <Param Name="Scale"><Desc>Percent of the natural size.</Desc></Param>
          </Params>
          <Returns>True when anything was painted.</Returns>
          <Exceptions><Exception Name="ESmplCanvas"><Desc>The canvas is closed.</Desc></Exception></Exceptions>
        </Method>
      </Methods>
      <Properties>
        <Property Name="Bounds"><Desc>The rectangle the shape fills.</Desc></Property>
      </Properties>
    </Class>
  </Classes>
</QSUnitDoc>
)";

// Parses the text against the schema and returns the HTML the generator writes for its root
// element. The result is empty when there is no document or no root, which both callers treat as
// failure.
std::string PreviewOf(const char* text, TSGML_DTD& schema, IqsXMLEditor_HTMLPreviewGenerator& generator) {
    RegisterMarkupParser();
    // The global host is replaced only while the text is parsed. The earlier one is remembered
    // here because the replacement is a local object that dies with this function.
    UserInterfaceHost* previous = &UIHost();
    HeadlessUserInterfaceHost host;
    host.SetOutput(nullptr);
    SetUIHost(&host);
    IntfPtr<IqsQ4RMLDocument> document = ParseDocumentText("preview", text, &schema);
    // Restored before the result is tested, so the early return below also leaves the earlier host
    // in place and not a pointer to the dead local one.
    SetUIHost(previous);
    if (!document || !document->GetRootElement()) return {};
    // The samples are indented and broken into lines for reading. That whitespace is normalized in
    // the tree before generation, as the generator reads the tree and not the text.
    document->NormalizeWhitespace(kNormalizeInnerWhitespace | kNormalizeAroundBlocks);
    IntfPtr<IqsXMLWriter> writer(new TqsXMLWriter(false, false));
    generator.GenerateHTML(document->GetRootElement(), writer);
    return writer->GetText();
}

// Shows the browser at a fixed size, so pictures from different runs can be compared, and returns
// whether the PNG could be written.
bool SaveBrowser(QTextBrowser& browser, const QString& file) {
    browser.resize(640, 520);
    browser.show();
    // Showing a widget only queues its layout and paint work, and handling one event can post
    // others. Several rounds let these settle before the grab.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return browser.grab().save(file, "PNG");
}

}  // namespace

bool TopicPreviewPicture(const QString& file) {
    IntfPtr<TqsEditorPreview_HelpSource> generator(new TqsEditorPreview_HelpSource(PreviewTemplateFileName()));
    const std::string html = PreviewOf(kPreviewTopic, TheHelpSourceDTD(), *generator);
    if (html.empty()) return false;
    THTMLViewerCreation made = CreateHTMLViewer(kHTMLViewerText, nullptr);
    // The browser was created with no parent widget, so no Qt parent will delete it. This pointer
    // does so when the function returns.
    std::unique_ptr<QTextBrowser> browser(made.browser);
    made.viewer->ShowHTML(html);
    return SaveBrowser(*browser, file);
}

bool UnitDocPreviewPicture(const QString& file) {
    QTemporaryDir scratch;
    // The viewer below is given a file path inside this directory, so there is no point in going
    // on without one. It is declared first and therefore removed last, after the viewer and the
    // browser are gone.
    if (!scratch.isValid()) return false;
    IntfPtr<TqsEditorPreview_UnitDoc> generator(new TqsEditorPreview_UnitDoc(PreviewTemplateFileName()));
    const std::string html = PreviewOf(kPreviewUnitDoc, TheUnitDocDTD(), *generator);
    if (html.empty()) return false;
    std::unique_ptr<QTextBrowser> browser(CreatePreviewBrowser(nullptr));
    // Declared after the browser it points to, so this reference is released before the browser is
    // deleted.
    IntfPtr<TqsXMLEditor_HTMLViewer_IE> viewer(
        new TqsXMLEditor_HTMLViewer_IE(browser.get(), scratch.filePath(QStringLiteral("htmlviewer.htm")).toStdString()));
    viewer->ShowHTML(html);
    return SaveBrowser(*browser, file);
}

}  // namespace vessaro::screens
