// The image handler: listing the project's pictures and component images,
// naming them for the current output, and copying, converting and drawing
// them into the output's images folder.

#include "output/imagehandler/image_handler.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/files/path_containment.h"
#include "foundation/files/regular_file.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/processing_messages.h"
#include "framework/application/image_addins.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/file_name_objects.h"
#include "framework/components/q4x_objects.h"
#include "framework/components/status_reporter.h"
#include "framework/images/bmp_image.h"
#include "output/images/dcr_reader.h"
#include "output/images/image_parameters.h"
#include "output/images/palette_button.h"
#include "output/images/picture_check.h"
#include "project/build_process_args.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Prepare indexes the source pictures by base name and loads the component bitmaps. The page
// writers then ask for names, and a resolved name records the format it needs, so that
// ProcessImages copies, converts or draws just what was asked for. The two maps carry this from
// step to step, while args_ ties the steps to one set of build args: Prepare sets it and
// ProcessImages clears it, so each ProcessImages needs a Prepare before it. A picture that fails
// with an Exception is logged and counted, and the others go on.
constexpr const char* kContext = "TqsQ4RImageHandler";
// Applies to each side in pixels: ReadComponentImageFile keeps a 24 x 24 bitmap and skips one of
// 25 x 16.
constexpr int kMaxComponentImageSize = 24;
// The formats a picture of the images folder may come in, and those the
// converter reads, in the order it prefers them.
const char* const kSourceFormats[] = {"GIF", "JPEG", "JPG", "BMP", "PNG", "WMF"};
// WMF is a source format but is not listed here, so an image that exists only as a metafile can be
// copied but not converted.
const char* const kConvertibleFormats[] = {"BMP", "PNG", "GIF", "JPG", "JPEG"};

// The comparison is exact, so the caller must pass the extension in upper case, as Prepare does.
// It judges the name only; CopyImage checks the content later.
bool IsSourceFormat(const std::string& format) {
    for (const char* known : kSourceFormats)
        if (format == known) return true;
    return false;
}

// Lets callers append a file name directly. An empty directory stays empty, because a slash added
// to it would name the root folder.
std::string WithTrailingSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/' && directory.back() != '\\') directory += '/';
    return directory;
}

std::string Quoted(const std::string& what, const std::string& source, const std::string& target) {
    return what + " \"" + source + "\" -> \"" + target + "\"";
}

// A name that is one plain file name, so that the file stays in its folder.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// A picture or folder left out because it leads outside the project: an
// error of the build (once, though every output prepares the pictures),
// which goes on without it.
void ReportLeftOut(IQ4RBuildProcess_BuildProcessArgs& args, const std::string& text) {
    const IntfPtr<IqsProcessingMessages> messages = args.GetMessages();
    if (!messages) {
        Logger().LogUserWarning(text);
        return;
    }
    // The whole text is the key that keeps an error from being added twice, so the texts built in
    // Prepare must come out the same for every output. Anything in them that varied by output
    // would repeat the error.
    for (int i = 0; i < messages->Count(); ++i)
        if (messages->GetMessage(i)->GetText() == text) return;
    messages->Add(TqsProcessingMessage::CreateError(text, 0, 0));
}

// Whether the picture of the images folder is a regular file; anything else
// but a folder is warned of.
bool IsRegularPicture(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts as regular here. Prepare has
    // already dropped links that lead outside the project.
    struct stat status {};
    RegularFileOpening refused;
    if (::stat(path.c_str(), &status) != 0)
        refused.error = errno;
    else if (S_ISDIR(status.st_mode))
        return false;  // a folder named like a picture is no picture
    else if (!S_ISREG(status.st_mode))
        refused.type = status.st_mode & S_IFMT;
    else
        return true;
    // A FIFO or device is never read.
    Logger().LogUserWarning("The picture " + path + " is left out. " + refused.Problem());
    return false;
}

// A null project and one of another class both end in the same internal error, since the cast
// gives null for either. The reference outlives the local pointer, so the project must be held
// elsewhere, as by the args, while the caller uses it.
TVessaroProject& ProjectOf(IQ4RBuildProcess_BuildProcessArgs& args) {
    const IntfPtr<IVessaroProject> project = args.GetProject();
    auto* concrete = dynamic_cast<TVessaroProject*>(project.get());
    if (!concrete) RaiseInternalError("The build has no project.", kContext);
    return *concrete;
}

// Finds the add-in registered under the format's name that also offers interface I; a name match
// without that interface lets the search go on. Null, for no category or no match, is what callers
// report as an unsupported format.
template <class I>
IntfPtr<I> FindAddIn(IqsAddInCategory* category, const std::string& format) {
    if (!category) return nullptr;
    const IntfPtr<IqsAddIns> addIns = category->GetAddIns();
    for (int i = 0; addIns && i < addIns->GetCount(); ++i) {
        const IntfPtr<IqsAddIn> addIn = addIns->GetItem(i);
        // ConvertOne passes formats in upper case and WriteComponentImages in lower case, so this
        // comparison must not depend on case.
        if (addIn && SameText(addIn->GetName(), format))
            if (IntfPtr<I> found = Supports<I>(addIn->GetAddIn().get())) return found;
    }
    return nullptr;
}

}  // namespace

TqsQ4RImageHandler::TqsQ4RImageHandler() : parameters_(new TqsImageParameters) {}

TqsQ4RImageHandler::~TqsQ4RImageHandler() = default;

// Asked anew on each call, so names follow whichever task the args report as current. The engine
// settings are tested here so that callers can use them without a null check. It raises an
// internal error before Prepare and after ProcessImages, when args_ is empty.
IQ4ROutput& TqsQ4RImageHandler::CurrentOutput() const {
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = args_ ? args_->GetCurrentTask() : nullptr;
    const IntfPtr<IQ4ROutput> output = task ? task->GetOutput() : nullptr;
    if (!output || !output->GetEngineSettings()) RaiseInternalError("The image handler has no current output.", kContext);
    return *output;  // the task holds it
}

std::string TqsQ4RImageHandler::OutputPrefix() const {
    // Every HTML kind refers with a URL path; only WinHelp finds images by name.
    return CurrentOutput().GetEngineKind() == 1 ? std::string() : std::string("images/");
}

// Does nothing without args or a reporter, so callers need no check of their own. An empty text
// clears the line again.
void TqsQ4RImageHandler::SetStatusText(const std::string& text) {
    if (args_)
        if (const IntfPtr<IQ4XStatusReporter> reporter = args_->GetStatusReporter()) reporter->SetStatusText(text);
}

// --- names for the writers ---

std::string TqsQ4RImageHandler::ChosenFormat(const ImageInfo& image) const {
    const IntfPtr<IQ4ROutputEngineSettings> settings = CurrentOutput().GetEngineSettings();
    // Upper case, because SourceFile formats are stored that way and compared exactly.
    const std::string preferred = UpperCase(settings->GetDefaultImageFormat());
    // Three choices in turn: the output's default format if a source has it, else a source format
    // the output supports, else the default again, which makes ProcessImages convert. With default
    // PNG and only an unsupported BMP on disk, the answer is PNG.
    std::string chosen;
    for (const SourceFile& source : image.Sources)
        if (source.Format == preferred) chosen = preferred;
    // There is no break, so the last supported source wins: GIF then JPG, both supported, with
    // default PNG gives JPG.
    if (chosen.empty())
        for (const SourceFile& source : image.Sources)
            if (settings->IsImageFormatSupported(source.Format)) chosen = source.Format;
    if (chosen.empty()) chosen = preferred;
    return chosen;
}

std::string TqsQ4RImageHandler::ResolveImageFileName(const std::string& baseName) {
    const auto found = images_.find(baseName);
    // An unknown name goes back without prefix or extension, and nothing is recorded.
    if (found == images_.end()) return baseName;
    ImageInfo& image = found->second;
    const std::string chosen = ChosenFormat(image);
    bool requested = false;
    // Each format is kept once; a second entry would make ProcessImages write the same file again
    // and count it twice.
    for (const std::string& format : image.Requested) requested = requested || format == chosen;
    if (!requested) image.Requested.push_back(chosen);
    // The spelling on disk is used, not the caller's: asking for "LOGO" when the file is logo.png
    // gives "images/logo.png" for an output that takes PNG and has the prefix.
    return OutputPrefix() + image.BaseName + "." + LowerCase(chosen);
}

// A name such as "logo.png" counts as a finished reference, so no format is requested for it and
// ProcessImages writes nothing on its account.
std::string TqsQ4RImageHandler::GetImageReference(const std::string& name) {
    if (name.find_first_of("./\\") != std::string::npos) return name;
    return ResolveImageFileName(name);
}

// Must build its answer exactly as ResolveImageFileName does, because a page may be written with
// this one and its request recorded later through the other. Change the two together.
std::string TqsQ4RImageHandler::ResolvedImageFileNameOf(const std::string& baseName) const {
    const auto found = images_.find(baseName);
    if (found == images_.end()) return baseName;
    return OutputPrefix() + found->second.BaseName + "." + LowerCase(ChosenFormat(found->second));
}

// Keeps the same test for finished references as GetImageReference, for the same reason.
std::string TqsQ4RImageHandler::ImageReferenceOf(const std::string& name) const {
    if (name.find_first_of("./\\") != std::string::npos) return name;
    return ResolvedImageFileNameOf(name);
}

bool TqsQ4RImageHandler::IsKnownImage(const std::string& baseName) { return HasImage(baseName); }

std::string TqsQ4RImageHandler::GetOutputImageFileName(const std::string& baseName) {
    return OutputImageFileNameOf(baseName);
}

// Does not look at images_, so it can differ from the resolved name of a known picture whose
// chosen format is not the default. It matches how WriteComponentImages names its files: "TButton"
// with default PNG gives "TButton.png" after the prefix.
std::string TqsQ4RImageHandler::OutputImageFileNameOf(const std::string& baseName) const {
    return OutputPrefix() + baseName + "." + LowerCase(CurrentOutput().GetEngineSettings()->GetDefaultImageFormat());
}

bool TqsQ4RImageHandler::MarkComponentImageUsed(const std::string& componentName) {
    const auto found = componentImages_.find(componentName);
    if (found == componentImages_.end()) return false;
    // The map ignores case, so marking "TButton" and then "tbutton" finds one entry, and the first
    // spelling stays as the name of the one file written.
    if (found->second.UsedName.empty()) found->second.UsedName = componentName;
    return true;
}

// --- PrepareImageSystem ---

void TqsQ4RImageHandler::Prepare(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    if (!args) RaiseInternalError("Prepare needs the build's args.", kContext);
    // This also drops the requested formats, so those of an earlier output do not carry over.
    images_.clear();
    // Must be set before LoadComponentImages, which uses args_ without a null check.
    args_ = IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs>(args);
    TVessaroProject& project = ProjectOf(*args);

    const std::string directory = project.GetImagesDirectory();
    const std::string projectDirectory = project.GetProjectDirectory();
    std::error_code error;
    NoteBuildFile(BuildFileUse::Probed, directory);
    // The error_code form returns false instead of throwing when the folder does not exist; the
    // build then goes on without pictures.
    const bool listed = std::filesystem::is_directory(directory, error);
    if (listed && !PathLiesInside(directory, projectDirectory)) {
        ReportLeftOut(*args, "The images folder " + directory + " leads outside the project folder (to " +
                                 ResolvedPath(directory) + "); its pictures are left out.");
    } else if (listed) {
        TStringList names;
        // Sorted order makes the result repeatable: it decides which spelling becomes BaseName and
        // which of several supported formats ChosenFormat ends on.
        ListFileNamesByMaskSorted(directory, "*.*", false, true, true, &names);
        for (int i = 0; i < names.Count(); ++i) {
            const std::string& fileName = names[i];
            const std::string path = (std::filesystem::path(directory) / fileName).string();
            // A link within the project stands for its target; one leading
            // out is never opened.
            if (IsSymbolicLink(path) && !PathLiesInside(path, projectDirectory)) {
                ReportLeftOut(*args, "The picture " + path +
                                         " is a symbolic link leading outside the project folder (to " +
                                         ResolvedPath(path) + "); it is left out.");
                continue;
            }
            // Noted before the extension is looked at, so files skipped below are in the build
            // file log too, but links leading out are not.
            NoteBuildFile(BuildFileUse::Read, path);
            // The last dot splits the name, so "a.b.png" has base name "a.b" and format PNG.
            const std::size_t dot = fileName.rfind('.');
            if (dot == std::string::npos) continue;
            const std::string format = UpperCase(fileName.substr(dot + 1));
            if (!IsSourceFormat(format)) continue;
            // Tested after the format, so a special file without a picture extension causes no
            // warning.
            if (!IsRegularPicture(path)) continue;
            const std::string baseName = fileName.substr(0, dot);
            // The key ignores case, so Logo.GIF and logo.png become two sources of one image,
            // named after whichever came first.
            ImageInfo& image = images_[baseName];
            if (image.BaseName.empty()) image.BaseName = baseName;
            bool known = false;
            // Where the disk tells case apart, logo.png and Logo.PNG give the same format, and the
            // first one listed is kept. JPG and JPEG count as different formats.
            for (const SourceFile& source : image.Sources) known = known || source.Format == format;
            if (!known) image.Sources.push_back({format, fileName});
        }
    }

    const IntfPtr<IQ4XFilenames> componentFiles = project.Delphi().GetComponentImageFiles();
    if (componentFiles && componentFiles->GetCount() > 0) {
        std::vector<std::string> files;
        for (int i = 0; i < componentFiles->GetCount(); ++i) files.push_back(componentFiles->GetItem(i)->GetPath());
        LoadComponentImages(files);
    }
    if (const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = args->GetCurrentTask()) task->SetPercentDone(100);
}

void TqsQ4RImageHandler::LoadComponentImages(const std::vector<std::string>& files) {
    // Clearing also forgets which images were marked as used.
    componentImages_.clear();
    const IntfPtr<IQ4XStatusReporter> reporter = args_->GetStatusReporter();
    if (reporter) {
        reporter->SetPosition(0);
        reporter->SetMax(static_cast<int>(files.size()));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code error;
        NoteBuildFile(BuildFileUse::Read, files[i]);
        if (!std::filesystem::is_regular_file(files[i], error))
            Logger().LogUserWarning("Nonexisting DCR file: " + files[i]);
        else
            ReadComponentImageFile(files[i]);
        // Advances for unreadable files as well, so the position reaches the maximum set above.
        if (reporter) reporter->SetPosition(static_cast<int>(i + 1));
    }
}

void TqsQ4RImageHandler::ReadComponentImageFile(const std::string& fileName) {
    // Filled completely before anything is stored: if the extraction throws, the bitmaps gathered
    // so far are dropped and the file adds nothing.
    std::vector<TqsDCRBitmap> bitmaps;
    try {
        ExtractDCRBitmaps(fileName, bitmaps);
    } catch (const Exception& e) {
        Logger().LogUserWarning("Problems reading images from: " + fileName + "\r\n\r\n" + e.Message());
        return;
    }
    for (TqsDCRBitmap& entry : bitmaps) {
        // Comes before the name test, so an oversized bitmap does not block a smaller one of the
        // same name found later.
        if (entry.Bitmap.Width > kMaxComponentImageSize || entry.Bitmap.Height > kMaxComponentImageSize) continue;
        // The first bitmap of a name wins, ignoring case, so the order of the component files
        // decides.
        if (componentImages_.count(entry.Name)) continue;
        componentImages_[entry.Name].Bitmap = std::move(entry.Bitmap);
    }
}

// --- ProcessImages ---

void TqsQ4RImageHandler::FindCategories() {
    // Found once and kept for later outputs. If either is still null, both are looked up again;
    // FindAddIn takes a null category as having no add-ins.
    if (readers_ && writers_) return;
    const IntfPtr<IqsQ4XApplication>& application = TheApplication();
    const IntfPtr<IqsAddInCategories> categories = application ? application->GetAddInCategories() : nullptr;
    if (!categories) return;
    readers_ = categories->FindByGUID(kImageReaderCategory);
    writers_ = categories->FindByGUID(kImageWriterCategory);
}

void TqsQ4RImageHandler::ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    // Compares the pointer itself. Null is tested first because args_ is null too before Prepare
    // and after a finished run, and the two would then count as equal.
    if (!args || args != args_.get()) RaiseInternalError("ProcessImages needs the args given to Prepare.", kContext);
    TVessaroProject& project = ProjectOf(*args);
    FindCategories();

    const std::string sourceDirectory = WithTrailingSlash(project.GetImagesDirectory());
    const std::string targetDirectory = WithTrailingSlash(CurrentOutput().GetEngineSettings()->GetImagesDirectory());
    const IntfPtr<IQ4XStatusReporter> reporter = args->GetStatusReporter();
    if (reporter) {
        int used = 0;
        for (const auto& entry : componentImages_) used += entry.second.UsedName.empty() ? 0 : 1;
        reporter->SetMax(static_cast<int>(images_.size()) + used);
    }

    Counts counts;
    for (const auto& [name, image] : images_) {
        // An image that no page resolved has no requested formats, so it is not written to the
        // output at all.
        for (const std::string& format : image.Requested) {
            const std::string target = targetDirectory + image.BaseName + "." + LowerCase(format);
            const SourceFile* same = nullptr;
            // A source already in the requested format is copied byte for byte; otherwise the
            // image is converted. With only logo.bmp on disk, a request for BMP copies it and one
            // for PNG creates logo.png from it.
            for (const SourceFile& source : image.Sources)
                if (source.Format == format) same = &source;
            if (same)
                CopyImage(sourceDirectory + same->FileName, format, target, counts);
            else
                ConvertOne(image, sourceDirectory, format, target, counts);
        }
    }
    WriteComponentImages(targetDirectory, counts);

    // Released only after WriteComponentImages, which still needs args_ to find the current output
    // and the reporter.
    args_ = nullptr;
    last_ = counts;
    if (const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = args->GetCurrentTask())
        task->SetPercentDone(counts.Attempts == 0 ? 100 : counts.Successes * 100 / counts.Attempts);
}

void TqsQ4RImageHandler::CopyImage(const std::string& source, const std::string& format, const std::string& target,
                                   Counts& counts) {
    Logger().LogHint(Quoted("Copying image file:", source, target));
    SetStatusText("Copying to: " + target);
    // Counted before the work starts, so a failure lowers the percentage that ProcessImages
    // reports.
    ++counts.Attempts;
    try {
        // Read once: the bytes checked are the bytes written.
        const std::string bytes = ReadFileBytes(source);
        // The extension only claims a format. The content is checked before the folder and file
        // are made, so a picture rejected by an exception leaves nothing in the output.
        CheckPictureOfFormat(bytes, format, source);
        CreateDirectoryForFile(target, false, "Hold image files");
        WriteFileAtomically(target, bytes);
        ++counts.Successes;
    } catch (const Exception& e) {
        Logger().LogUserWarning("copying image failed: " + e.Message());
    }
    SetStatusText("");
}

void TqsQ4RImageHandler::ConvertOne(const ImageInfo& image, const std::string& sourceDirectory,
                                    const std::string& format, const std::string& target, Counts& counts) {
    const SourceFile* source = nullptr;
    // The outer loop follows the converter's preference and the test of source keeps the first
    // hit, so an image with GIF and BMP sources is converted from the BMP.
    for (const char* readable : kConvertibleFormats)
        for (const SourceFile& candidate : image.Sources)
            if (!source && candidate.Format == readable) source = &candidate;
    ++counts.Attempts;
    if (!source) {
        // Only formats the converter cannot read, such as a metafile.
        Logger().LogUserWarning("converting image failed: no source file in a format that can be read for image: " +
                                sourceDirectory + image.Sources.front().FileName);
        return;
    }
    const std::string sourceFile = sourceDirectory + source->FileName;
    // Paired with EndTask below. The catch in between keeps the pair matched when the conversion
    // throws an Exception.
    Logger().BeginTaskEx(Quoted("Converting image file:", sourceFile, target), 0, 0, 0);
    SetStatusText("Creating: " + target);
    // Readers are looked up under "JPG" for both spellings of the extension.
    const std::string readerFormat = SameText(source->Format, "JPEG") ? std::string("JPG") : source->Format;
    try {
        // False means ConvertImage has already logged the reason, so nothing more is said here.
        if (ConvertImage(sourceFile, readerFormat, format, target)) {
            ++counts.Successes;
            Logger().TaskSucceeded();
        }
    } catch (const Exception& e) {
        Logger().LogUserWarning("converting image failed: " + e.Message());
    }
    Logger().EndTask();
    SetStatusText("");
}

bool TqsQ4RImageHandler::ConvertImage(const std::string& sourceFile, const std::string& readerFormat,
                                      const std::string& writerFormat, const std::string& targetFile) {
    std::error_code error;
    NoteBuildFile(BuildFileUse::Read, sourceFile);
    NoteBuildFile(BuildFileUse::Written, targetFile);
    if (!std::filesystem::is_regular_file(sourceFile, error)) {
        // Prepare found this file earlier, so its absence now is logged as a bug and not as a user
        // warning.
        Logger().LogBug("File not found: " + sourceFile, "TqsQ4RImageHandler.ConvertImage");
        return false;
    }
    CreateDirectoryForFile(targetFile, false, "Hold image files");
    const IntfPtr<IqsImageReader> reader = FindAddIn<IqsImageReader>(readers_.get(), readerFormat);
    if (!reader) {
        Logger().LogUserWarning("Unsupported image reader format: " + readerFormat);
        return false;
    }
    // Both add-ins are found before the picture is read, so an unsupported target format costs no
    // decoding.
    const IntfPtr<IqsImageWriter> writer = FindAddIn<IqsImageWriter>(writers_.get(), writerFormat);
    if (!writer) {
        Logger().LogUserWarning("Unsupported image writer format: " + writerFormat);
        return false;
    }
    // One parameters object serves all conversions; without this, values from the previous picture
    // would reach the next writer.
    parameters_->Clear();
    TqsBitmap bitmap;
    if (!reader->ReadImage(sourceFile, parameters_.get(), &bitmap)) {
        Logger().LogUserWarning("Problems reading image file: " + sourceFile);
        return false;
    }
    // Values supplied by the reader take precedence. Only when it gave no bit depth are both
    // values taken from the decoded bitmap.
    if (!parameters_->Contains("BitsPerPixel")) {
        parameters_->AddNew("BitsPerPixel", std::to_string(PixelFormatToBitsPerPixel(bitmap.PixelFormat)), false);
        parameters_->AddNew("Monochrome", bitmap.Monochrome() ? "1" : "0", false);
    }
    if (!writer->WriteImage(&bitmap, parameters_.get(), targetFile)) {
        Logger().LogUserWarning("Problems writing image file: " + targetFile);
        return false;
    }
    return true;
}

void TqsQ4RImageHandler::WriteComponentImages(const std::string& imagesDirectory, Counts& counts) {
    // Pointers into the map stay valid because nothing is added to or removed from it while they
    // are used.
    std::vector<ComponentImage*> used;
    for (auto& entry : componentImages_)
        if (!entry.second.UsedName.empty()) used.push_back(&entry.second);
    // Returns before the folder is created, so an output without component images gets none from
    // this step.
    if (used.empty()) return;

    parameters_->Clear();
    // The same settings serve all component images: colour at 8 bits per pixel.
    parameters_->AddNew("Monochrome", "0", false);
    parameters_->AddNew("BitsPerPixel", "8", false);
    const std::string format = LowerCase(CurrentOutput().GetEngineSettings()->GetDefaultImageFormat());
    const IntfPtr<IqsImageWriter> writer = FindAddIn<IqsImageWriter>(writers_.get(), format);
    // BMP is written by SaveBMP and needs no add-in. Past this test the writer can be null only
    // for "bmp", which the loop relies on when it calls WriteImage.
    if (!writer && format != "bmp") {
        // Nothing can be written: every used image is a failed attempt.
        Logger().LogUserWarning("Unsupported image writer format: " + format);
        counts.Attempts += static_cast<int>(used.size());
        return;
    }
    L1CreateDirectoryIfNotExists(imagesDirectory, false, "Hold image files");
    const IntfPtr<IQ4XStatusReporter> reporter = args_ ? args_->GetStatusReporter() : nullptr;
    for (ComponentImage* image : used) {
        ++counts.Attempts;
        SetStatusText(image->UsedName);
        const std::string target = imagesDirectory + image->UsedName + "." + format;
        // The name becomes part of the target path, so one like "../x" would be written outside
        // the images folder. It still counts as a failed attempt.
        if (!IsPlainFileName(image->UsedName)) {
            Logger().LogUserWarning("Image name leads outside the output directory: " + image->UsedName);
        } else {
            // Caught for each image, so one bitmap that cannot be drawn or saved does not stop the
            // rest.
            try {
                const TqsBitmap button = MakePaletteButtonBitmap(image->Bitmap);
                if (format == "bmp") {
                    SaveBMP(button, target);
                    ++counts.Successes;
                } else if (writer->WriteImage(&button, parameters_.get(), target)) {
                    ++counts.Successes;
                } else {
                    Logger().LogUserWarning("Problems writing image file: " + target);
                }
            } catch (const Exception& e) {
                Logger().LogUserWarning("Problems drawing component image for image " + target + "\r\n" +
                                        e.Message());
            }
        }
        // Steps after failures too, matching the number of used images that ProcessImages added to
        // the maximum.
        if (reporter) reporter->StepPosition();
    }
    SetStatusText("");
}

}  // namespace vessaro
