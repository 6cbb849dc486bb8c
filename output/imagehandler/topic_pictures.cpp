// Pictures that topics show, and the warning for one the project lacks.

#include "output/imagehandler/topic_pictures.h"

#include "foundation/logging/logger.h"
#include "output/imagehandler/image_handler_interfaces.h"

namespace vessaro {

// Turns a picture name into the handler's reference, logging a warning first if a bare name is
// unknown. The conditions run left to right, so IsKnownImage is not called for names the first two
// exclude; the reference is returned either way.
std::string PictureReferenceOfTopic(IQ4RImageHandler& handler, const std::string& name, const std::string& topic) {
    if (!name.empty() && name.find_first_of("./\\") == std::string::npos && !handler.IsKnownImage(name)) {
        const std::string shown = "the picture \"" + name + "\"";
        Logger().LogUserWarning((topic.empty() ? "The page shows " : "The topic \"" + topic + "\" shows ") + shown +
                                ", which is not in the project's images folder.");
    }
    return handler.GetImageReference(name);
}

}  // namespace vessaro
