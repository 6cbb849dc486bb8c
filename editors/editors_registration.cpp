// The editors subsystem's registrations, in the order users see them.

#include "editors/editors_registration.h"

#include "editors/previews/preview_addins.h"
#include "editors/schemas/element_at_cursor.h"
#include "editors/schemas/schema_image_lists.h"
#include "editors/schemas/script_addins.h"
#include "editors/text/message_highlighter_helper.h"
#include "editors/text/text_editor_addins.h"
#include "editors/text/text_editor_pictures.h"
#include "editors/xml/element_inspector.h"
#include "editors/xml/xml_editor_addin.h"
#include "editors/xml/xml_editor_data_module.h"

namespace vessaro {

void RegisterEditorsComponents(IQ4XStandardComponentFactory& factory) {
    (void)factory;
    // The text editors' data module (document icons, command images) comes
    // first, as the program block makes its data modules; then the text
    // editors' add-ins, which must stand before the XML editor's so that a
    // text editor keeps a document on equal scores; the message highlighter
    // service; and the colouring scripts: the provider service and the
    // language scripts' add-ins.
    TextEditorsDataModule();
    QueueTextEditors();
    QueueMessageHighlighterHelper();
    QueueSyntaxMemoScripts();
    // The HTML preview generators of the XML editor.
    QueueHTMLPreviewGenerators();
    // The XML editor's pieces: the element images (the standard images and
    // the help-source images, then their provider and add-in), the element
    // at the caret and the element inspectors' provider.
    StandardImageLists();
    HelpSourceDataModule();
    // The XML editors' spelling data module, last of the data modules.
    XMLEditorDataModule();
    QueueSchemaImageLists();
    QueueElementAtCursorProvider();
    QueueElementInspectorProvider();
    // The XML editor's add-in, after the text editors'.
    QueueXMLEditor();
}

}  // namespace vessaro
