// Showing an exception that a handler raised.

#include "foundation/qt/guard.h"

#include <exception>

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"

namespace vessaro {

void ShowCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            UIHost().MessageBox(DialogKind::Error, e.what(), DialogButtons::Ok);
        } catch (...) {
            UIHost().MessageBox(DialogKind::Error, "An unknown error occurred", DialogButtons::Ok);
        }
    } catch (...) {
        // Showing the box failed too; there is nowhere left to report it.
    }
}

}  // namespace vessaro
