#pragma once
// What the page writers and the build tasks ask of the build's image handler:
// the names under which pictures will exist in the output, the component
// images pages show, and the two steps that fill the output's images folder.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;

class IQ4RImageHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{328CEA0B-2521-4BA5-A19B-1EB07AD3FF6E}");
    // The name under which the image will exist for the current output, the
    // chosen format recorded as requested; the name unchanged when the
    // project has no such image.
    virtual std::string ResolveImageFileName(const std::string& baseName) = 0;
    // The name unchanged when it holds ".", "/" or "\"; else ResolveImageFileName.
    virtual std::string GetImageReference(const std::string& name) = 0;
    virtual bool IsKnownImage(const std::string& baseName) = 0;
    // The output prefix + name + "." + the output's default format in lower
    // case; records nothing.
    virtual std::string GetOutputImageFileName(const std::string& baseName) = 0;
    // True when a component image of that name exists; it is then written
    // by ProcessImages under the name first marked.
    virtual bool MarkComponentImageUsed(const std::string& componentName) = 0;
    virtual void Prepare(IQ4RBuildProcess_ExecuteTaskArgs* args) = 0;
    // Takes the args given to Prepare.
    virtual void ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs* args) = 0;
};

// The same operations, as the build tasks ask for them.
class IQ4RImageHandler_Build : public virtual IQ4RImageHandler {
public:
    static constexpr TGUID IID = TGUID::Parse("{0BAEE31C-8622-4CA6-B9B4-28DFC8F10B61}");
};

}  // namespace vessaro
