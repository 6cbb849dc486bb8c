// Saving a class's diagram picture from the command line.

#include "browser/qt/diagram_picture_saving.h"

#include <exception>

#include "browser/diagram_data_module.h"
#include "browser/diagram_pictures.h"
#include "browser/qt/diagram_box_widget.h"
#include "browser/qt/main_window.h"

namespace vessaro {

std::string SaveClassDiagramPicture(TBrowserMainWindow& window, const std::string& className, bool horizontal,
                                    const std::string& fileName) {
    if (!DiagramPictureKindOf(fileName)) return kDiagramExtensionMessage;
    window.Navigation().TreeDirectionChosen(horizontal);
    if (!window.ShowClassWithoutTopic(className)) return "There is no class " + className + " in the database.";
    TDCDiagramBox& box = window.DiagramBox()->Box();
    // The picture of the diagram alone, whatever the window's size.
    box.SetParentSize(1, 1);
    try {
        SaveDiagramPicture(box, fileName, window.DiagramModule().Pictures);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace vessaro
