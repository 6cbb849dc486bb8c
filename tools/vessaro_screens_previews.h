#pragma once
// vessaro-screens' pictures of the XML editor's HTML previews.

#include <QString>

namespace vessaro::screens {

// A topic file's preview in the viewer that sets the text directly.
bool TopicPreviewPicture(const QString& file);
// A unit doc's preview in the viewer that opens the preview file.
bool UnitDocPreviewPicture(const QString& file);

}  // namespace vessaro::screens
