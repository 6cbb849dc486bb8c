#pragma once
// Finding the message viewer and the default highlighter helper among the
// application's services.

#include "foundation/messages/message_viewers.h"

namespace vessaro {

// Raises when no viewer is registered or the service is no viewer.
IntfPtr<IqsMessageViewer> GetMessageViewer();
// Empty when none is registered; raises when the service is no viewer.
IntfPtr<IqsMessageViewer> FindMessageViewer();
IntfPtr<IqsMessageViewerHighlighterHelper> GetDefaultHighlighterHelper();

}  // namespace vessaro
