#pragma once
// The build's image handler: the project's pictures by base name with the
// formats found on disk and those outputs asked for, and the component
// palette images of the project's .dcr files.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "framework/images/bitmap.h"
#include "output/imagehandler/image_handler_interfaces.h"

namespace vessaro {

class IqsAddInCategory;
class IQ4ROutput;
class TqsImageParameters;

class TqsQ4RImageHandler final : public TInterfacedObject, public virtual IQ4RImageHandler_Build {
public:
    TqsQ4RImageHandler();
    ~TqsQ4RImageHandler() override;

    std::string ResolveImageFileName(const std::string& baseName) override;
    std::string GetImageReference(const std::string& name) override;
    // What GetImageReference answers, recording nothing: the work threads
    // of a page conversion ask this and the caller asks GetImageReference
    // again, in page order, when it hands their pages over.
    std::string ImageReferenceOf(const std::string& name) const;
    // What ResolveImageFileName answers, recording nothing.
    std::string ResolvedImageFileNameOf(const std::string& baseName) const;
    bool IsKnownImage(const std::string& baseName) override;
    bool HasImage(const std::string& baseName) const { return images_.count(baseName) != 0; }
    std::string GetOutputImageFileName(const std::string& baseName) override;
    std::string OutputImageFileNameOf(const std::string& baseName) const;
    bool MarkComponentImageUsed(const std::string& componentName) override;
    // What MarkComponentImageUsed answers, marking nothing.
    bool HasComponentImage(const std::string& componentName) const {
        return componentImages_.count(componentName) != 0;
    }
    void Prepare(IQ4RBuildProcess_ExecuteTaskArgs* args) override;
    void ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs* args) override;

    // What the last ProcessImages tried and how much of it succeeded.
    int LastAttempts() const { return last_.Attempts; }
    int LastSuccesses() const { return last_.Successes; }

private:
    struct CaseLess {
        bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
    };
    struct SourceFile {
        std::string Format;    // upper case, without dot
        std::string FileName;  // as on disk, without directory
    };
    struct ImageInfo {
        std::string BaseName;  // as on disk (the first file seen)
        std::vector<SourceFile> Sources;
        std::vector<std::string> Requested;
    };
    struct ComponentImage {
        TqsBitmap Bitmap;
        std::string UsedName;  // the name first marked with; empty while unused
    };
    struct Counts {
        int Attempts = 0;
        int Successes = 0;
    };

    IQ4ROutput& CurrentOutput() const;
    std::string OutputPrefix() const;
    // The format the current output takes the image in.
    std::string ChosenFormat(const ImageInfo& image) const;
    void LoadComponentImages(const std::vector<std::string>& files);
    void ReadComponentImageFile(const std::string& fileName);
    void FindCategories();
    // The picture's bytes, when they are a picture of the format, into target.
    void CopyImage(const std::string& source, const std::string& format, const std::string& target, Counts& counts);
    void ConvertOne(const ImageInfo& image, const std::string& sourceDirectory, const std::string& format,
                    const std::string& target, Counts& counts);
    bool ConvertImage(const std::string& sourceFile, const std::string& readerFormat,
                      const std::string& writerFormat, const std::string& targetFile);
    void WriteComponentImages(const std::string& imagesDirectory, Counts& counts);
    void SetStatusText(const std::string& text);

    IntfPtr<TqsImageParameters> parameters_;
    IntfPtr<IqsAddInCategory> readers_;
    IntfPtr<IqsAddInCategory> writers_;
    std::map<std::string, ComponentImage, CaseLess> componentImages_;
    std::map<std::string, ImageInfo, CaseLess> images_;
    IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> args_;
    Counts last_;
};

}  // namespace vessaro
