/*
 * Resolves the message viewer and the default highlighter helper from the application's services.
 * Each lookup fetches a service by its ID and passes it through Convert, which leaves an empty
 * result empty but raises when the service lacks the wanted interface.
 */
#include "framework/messages/message_viewer_lookup.h"

#include "foundation/base/errors.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"

namespace vessaro {

namespace {

// The application object must exist before any lookup; the assertion stops a call that comes too
// early.
IntfPtr<IqsServices> ApplicationServices() {
    QS_ASSERT(TheApp(), "QS_ProcessingMessages");
    return TheApp()->GetServices();
}

// The service as the interface asked for; a service without it is an error.
template <class I>
IntfPtr<I> Convert(const IntfPtr<IInterface>& service) {
    if (!service) return nullptr;
    IntfPtr<I> result = Supports<I>(service.get());
    if (!result) throw Exception("Interface not supported");
    return result;
}

}  // namespace

IntfPtr<IqsMessageViewer> GetMessageViewer() {
    return Convert<IqsMessageViewer>(
        ApplicationServices()->GetRequiredService(kMessageViewerServiceID, kMessageViewerServiceName));
}

IntfPtr<IqsMessageViewer> FindMessageViewer() {
    return Convert<IqsMessageViewer>(ApplicationServices()->GetService(kMessageViewerServiceID));
}

IntfPtr<IqsMessageViewerHighlighterHelper> GetDefaultHighlighterHelper() {
    return Convert<IqsMessageViewerHighlighterHelper>(ApplicationServices()->GetService(kHighlighterHelperServiceID));
}

}  // namespace vessaro
