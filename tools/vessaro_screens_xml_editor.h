#pragma once
// vessaro-screens' pictures of the XML editor's window.

#include <QString>

namespace vessaro::screens {

// A topic file opened through the documents: the tree with a topic
// focused, the text with live spelling marking a misspelled word, and the
// inspector under it.
bool XMLEditorEditPicture(const QString& file);
// The same window in preview mode on a topic.
bool XMLEditorPreviewPicture(const QString& file);
// The window a long open shows, part of the way through.
bool XMLOpenProgressPicture(const QString& file);

}  // namespace vessaro::screens
