#pragma once
// A class's inheritance diagram saved as a picture without anybody at the
// window: what "VessaroBrowser --save-diagram" does.

#include <string>

namespace vessaro {

class TBrowserMainWindow;

// Shows the class's diagram (vertical unless horizontal) in the window's
// diagram box, sized to the diagram alone, and saves the box's picture by
// the file's extension (".bmp", ".emf", ".wmf", any case). Empty when it
// was written, else the message saying why not; nothing is written then.
std::string SaveClassDiagramPicture(TBrowserMainWindow& window, const std::string& className, bool horizontal,
                                    const std::string& fileName);

}  // namespace vessaro
