#pragma once
// The image handler of a build as the writers and the template objects see
// it: where an image will exist in the output, and which component images
// the pages show.

#include <string>

#include "foundation/guid.h"
#include "foundation/object.h"

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;

class IQ4RImageHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{328CEA0B-2521-4BA5-A19B-1EB07AD3FF6E}");
    // The name under which the image will exist for the current output,
    // recording its format as requested; unchanged for an unknown image.
    virtual std::string ResolveImageFileName(const std::string& baseName) = 0;
    // Unchanged when it holds ".", "/" or "\", else ResolveImageFileName.
    virtual std::string GetImageReference(const std::string& name) = 0;
    virtual bool IsKnownImage(const std::string& baseName) = 0;
    // The output's prefix, the name and its default image format.
    virtual std::string GetOutputImageFileName(const std::string& baseName) = 0;
    // True when a component image of that name exists (it is then used).
    virtual bool MarkComponentImageUsed(const std::string& componentName) = 0;
    virtual void Prepare(IQ4RBuildProcess_ExecuteTaskArgs* args) = 0;
    virtual void ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs* args) = 0;
};

}  // namespace vessaro
