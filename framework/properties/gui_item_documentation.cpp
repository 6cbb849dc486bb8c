/*
 * Keeps one program-wide viewer slot, returned by reference so that callers can assign it.
 */
#include "framework/properties/gui_item_documentation.h"

namespace vessaro {

IntfPtr<IQ4XGUIItemDocumentationViewer>& TheGUIItemDocumentationViewer() {
    static IntfPtr<IQ4XGUIItemDocumentationViewer> viewer;
    return viewer;
}

}  // namespace vessaro
