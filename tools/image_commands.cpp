// image convert and image res: convert a picture through the image reader
// and writer add-ins as a build picks them by extension, and list the named
// bitmaps of a component-image resource file, drawing their palette buttons;
// images build: a build's image handler run for one output of a project.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/application/image_addins.h"
#include "framework/images/bmp_image.h"
#include "output/images/dcr_reader.h"
#include "output/images/image_format_addins.h"
#include "output/images/image_parameters.h"
#include "output/images/palette_button.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/file_name_objects.h"
#include "framework/application/main_window_host.h"
#include "framework/components/q4x_objects.h"
#include "framework/application/vessaro_application.h"
#include "output/imagehandler/image_handler.h"
#include "project/build_process_args.h"
#include "project/outputs/outputs.h"
#include "project/project_delphi.h"
#include "project/tasks/task_for_output.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"
#include "tools/image_application.h"
#include "tools/image_step_support.h"
#include "tools/loaded_packages.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// The format of a file as a build names it: its extension in upper case,
// JPEG read by the JPG add-ins.
std::string ImageFormatOf(const std::string& file) {
    // extension() keeps the dot, which is erased next: "photo.jpeg" gives ".JPEG", then "JPEG",
    // and is returned as "JPG". A name without an extension gives an empty string, hence the check
    // before the erase.
    std::string format = UpperCase(std::filesystem::path(file).extension().string());
    if (!format.empty()) format.erase(0, 1);
    return format == "JPEG" ? "JPG" : format;
}

// Returns the first add-in whose name equals the format in any letter case and that also supports
// the interface I. A name match without the interface does not end the search. The result is null
// when nothing fits, so callers have to test it.
template <class I>
IntfPtr<I> FindImageAddIn(const std::vector<IntfPtr<TqsQ4XImageAddIn_Base>>& addIns, const std::string& format) {
    for (const auto& addIn : addIns)
        if (SameText(addIn->GetName(), format))
            if (IntfPtr<I> found = Supports<I>(addIn.get())) return found;
    return nullptr;
}

// The colour of a pixel as 0xRRGGBB, through the palette in the palette
// formats.
std::uint32_t ColourAt(const TqsBitmap& bitmap, int x, int y) {
    // In the palette formats this value is an index into the palette, in the others the colour
    // itself.
    const std::uint32_t pixel = bitmap.At(x, y);
    // An index past the end of the palette gives 0xFFFFFFFF. A real colour is masked to 24 bits
    // and can never equal that, so such a pixel counts as different from one with a valid colour.
    if (bitmap.PixelFormat == BitmapPixelFormat::Bit1 || bitmap.PixelFormat == BitmapPixelFormat::Bit4 ||
        bitmap.PixelFormat == BitmapPixelFormat::Bit8)
        return pixel < bitmap.Palette.size() ? bitmap.Palette[pixel] & 0xFFFFFF : 0xFFFFFFFF;
    return pixel & 0xFFFFFF;
}

// Options --bpp N and --mono set the writer's settings (Monochrome is 0
// unless --mono is given); without them the writer gets what the reader found.
// The written file is read back by the reader of its format: the report is
// what it holds (size, depth, a digest of its pixels' colours and how many
// differ from the source's), not what the writer was asked for.
int ConvertImage(const std::vector<std::string>& args, std::ostream& out) {
    std::vector<std::string> files;
    std::string bits;
    bool mono = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A --bpp with no word after it falls through to the file names, so "a.bmp b.png --bpp"
        // yields three files and ends in the usage message.
        if (args[i] == "--bpp" && i + 1 < args.size()) {
            bits = args[++i];
        } else if (args[i] == "--mono") {
            mono = true;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) {
        std::cerr << "vessaro-tool: usage: vessaro-tool image convert [--bpp N] [--mono] SOURCE TARGET\n";
        return 2;
    }
    // The readers serve twice: once for the source and again, further down, to read the written
    // target back.
    const std::vector<IntfPtr<TqsQ4XImageAddIn_Base>> readers = {
        new TqsQ4XImageReader_BMP, new TqsQ4XImageReader_PNG, new TqsQ4XImageReader_JPG, new TqsQ4XImageReader_GIF};
    const std::vector<IntfPtr<TqsQ4XImageAddIn_Base>> writers = {
        new TqsQ4XImageWriter_BMP, new TqsQ4XImageWriter_PNG, new TqsQ4XImageWriter_JPG, new TqsQ4XImageWriter_GIF};
    const IntfPtr<IqsImageReader> reader = FindImageAddIn<IqsImageReader>(readers, ImageFormatOf(files[0]));
    // This function catches nothing, so the exceptions it throws from here on reach the caller;
    // only wrong usage is answered with a return code.
    if (!reader) throw Exception("Unsupported image reader format: " + ImageFormatOf(files[0]));
    const IntfPtr<IqsImageWriter> writer = FindImageAddIn<IqsImageWriter>(writers, ImageFormatOf(files[1]));
    if (!writer) throw Exception("Unsupported image writer format: " + ImageFormatOf(files[1]));

    IntfPtr<TqsImageParameters> parameters(new TqsImageParameters);
    TqsBitmap bitmap;
    if (!reader->ReadImage(files[0], parameters.get(), &bitmap))
        throw Exception("Problems reading image file: " + files[0]);
    // When the reader recorded no depth, both values are taken from the bitmap it filled, so the
    // writer is given a BitsPerPixel in either case.
    if (!parameters->Contains("BitsPerPixel")) {
        parameters->AddNew("BitsPerPixel", std::to_string(PixelFormatToBitsPerPixel(bitmap.PixelFormat)), false);
        parameters->AddNew("Monochrome", bitmap.Monochrome() ? "1" : "0", false);
    }
    // Runs after the values of the reader are in place, so the options have the last word. With
    // --mono alone BitsPerPixel is left as it stands; the text after --bpp is handed on as typed,
    // without a check here.
    if (!bits.empty() || mono) {
        if (!bits.empty()) parameters->AddNew("BitsPerPixel", bits, false);
        parameters->AddNew("Monochrome", mono ? "1" : "0", false);
    }
    if (!writer->WriteImage(&bitmap, parameters.get(), files[1]))
        throw Exception("Problems writing image file: " + files[1]);

    const IntfPtr<IqsImageReader> back = FindImageAddIn<IqsImageReader>(readers, ImageFormatOf(files[1]));
    // A fresh parameter set and a fresh bitmap, so the report cannot pick up values that were
    // meant for the writer.
    IntfPtr<TqsImageParameters> found(new TqsImageParameters);
    TqsBitmap written;
    if (!back || !back->ReadImage(files[1], found.get(), &written))
        throw Exception("The written image file cannot be read back: " + files[1]);
    // The same fallback as for the source, so that source and target are described by the same
    // rule.
    if (!found->Contains("BitsPerPixel")) {
        found->AddNew("BitsPerPixel", std::to_string(PixelFormatToBitsPerPixel(written.PixelFormat)), false);
        found->AddNew("Monochrome", written.Monochrome() ? "1" : "0", false);
    }
    // Of another size, every pixel counts as changed. The digest is the
    // 32-bit FNV-1a hash of the colours, row by row.
    const bool sameSize = written.Width == bitmap.Width && written.Height == bitmap.Height;
    int changed = sameSize ? 0 : written.Width * written.Height;
    std::uint32_t digest = 2166136261u;
    for (int y = 0; y < written.Height; ++y)
        for (int x = 0; x < written.Width; ++x) {
            const std::uint32_t colour = ColourAt(written, x, y);
            // Feeds the colour in as three bytes, red first: 0x123456 gives 12, 34 and 56. The
            // order of XOR before multiplication is what makes it FNV-1a, and the product is meant
            // to wrap at 32 bits. Changing either the byte order or the row order changes the
            // digest of an unchanged picture.
            for (int shift = 16; shift >= 0; shift -= 8) digest = (digest ^ ((colour >> shift) & 0xFF)) * 16777619u;
            // The comparison yields 0 or 1. The source is read only when the sizes agree, because
            // x and y run over the written picture and might lie outside the source.
            if (sameSize) changed += colour != ColourAt(bitmap, x, y);
        }
    // Eight hexadecimal digits and the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", digest);
    out << written.Width << 'x' << written.Height << " BitsPerPixel=" << found->GetValueDef("BitsPerPixel", "")
        << " Monochrome=" << found->GetValueDef("Monochrome", "") << " pixels " << hex << ", " << changed
        << " changed\n";
    return 0;
}

// A resource name is used as a file name only when it is one plain path
// element.
bool IsPlainFileName(const std::string& name) {
    // Both kinds of slash are refused on every platform, so "a/b" and "a\b" fail while "a.b"
    // passes.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Lists the bitmaps of one resource file and, with --palette, writes a button for each that has a
// usable name. A file error does not stop the listing: the message is kept, whatever the vector
// holds by then is printed with its count, and the message follows at the end.
int ListResourceBitmaps(const std::vector<std::string>& args, std::ostream& out) {
    std::vector<std::string> files;
    std::string paletteDirectory;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--palette" && i + 1 < args.size())
            paletteDirectory = args[++i];
        else
            files.push_back(args[i]);
    }
    if (files.size() != 1) {
        std::cerr << "vessaro-tool: usage: vessaro-tool image res FILE [--palette DIR]\n";
        return 2;
    }
    std::vector<TqsDCRBitmap> bitmaps;
    std::string error;
    // Only EFileError is held back for later; an exception of another kind leaves the function at
    // once.
    try {
        ExtractDCRBitmaps(files[0], bitmaps);
    } catch (const EFileError& e) {
        error = e.Message();
    }
    // Starts at 1 after a file error and is set to 1 by an unusable resource name below, so one
    // failure decides the exit code although the loop goes on.
    int result = error.empty() ? 0 : 1;
    for (const TqsDCRBitmap& bitmap : bitmaps) {
        out << bitmap.Name << ' ' << bitmap.Bitmap.Width << 'x' << bitmap.Bitmap.Height << ' '
            << PixelFormatToBitsPerPixel(bitmap.Bitmap.PixelFormat) << '\n';
        if (paletteDirectory.empty()) continue;
        // The name comes from the resource file and becomes part of a path, so it is checked
        // before anything is written. The bitmap has already been listed at this point; only its
        // button is left out.
        if (!IsPlainFileName(bitmap.Name)) {
            std::cerr << "vessaro-tool: resource name is no file name, no palette button written: " << bitmap.Name
                      << '\n';
            result = 1;
            continue;
        }
        // Does nothing when the directory exists. Being inside the loop, it creates the directory
        // only once there is a button to write.
        std::filesystem::create_directories(paletteDirectory);
        SaveBMP(MakePaletteButtonBitmap(bitmap.Bitmap), paletteDirectory + "/" + bitmap.Name + ".bmp");
    }
    out << bitmaps.size() << " bitmaps\n";
    if (!error.empty()) std::cerr << "vessaro-tool: " << error << '\n';
    return result;
}

// Prints hints, warnings, bugs and the begun tasks one a line.
class PrintingLogger final : public TqsBaseLogger {
public:
    // Keeps a reference to the stream, which therefore has to outlive the logger.
    explicit PrintingLogger(std::ostream& out) : out_(out) {}
    void Log(const std::string& text, LogEntryKind kind) override {
        // Indexed by the numeric value of the kind, so the words have to stay in the order of
        // LogEntryKind and cover each of its values.
        static const char* const kinds[] = {"task", "hint", "warning", "devwarning", "bug"};
        out_ << kinds[static_cast<int>(kind)] << ' ' << text << '\n';
    }
    void BeginTaskEx(const std::string& name, int, LogLevel, int) override { out_ << "task " << name << '\n'; }
    // No task entries are kept, so there is none to hand back.
    TqsLogEntry_Task* EndTask() override { return nullptr; }

private:
    std::ostream& out_;
};

// The output engine as the command line may name it, in any letter case.
std::string EngineNamed(const std::string& text) {
    // Returns the spelling of the list rather than that of the user: "winhelp" becomes "WinHelp".
    // An unknown name gives an empty string, which BuildImages takes as a usage error.
    for (const char* engine : {"WinHelp", "PlainHTML", "HTMLHelp"})
        if (SameText(text, engine)) return engine;
    return {};
}

// Sets up a project in memory with a single output, prepares the image handler for it, and then
// prints references, marks components and processes the images, in that order. The exit code is 2
// for wrong usage and 1 for packages that failed to load, an Exception or an image that failed.
int BuildImages(const std::vector<std::string>& args, std::ostream& out) {
    std::string engine = "PlainHTML";
    std::string directory;
    std::vector<std::string> dcrFiles, used, names;
    bool understood = true;
    for (std::size_t i = 0; understood && i < args.size(); ++i) {
        if (args[i] == "--format" && i + 1 < args.size()) {
            engine = EngineNamed(args[++i]);
            understood = !engine.empty();
        } else if (args[i] == "--dcr" && i + 1 < args.size()) {
            // Made absolute at once, so the name no longer depends on the current directory or on
            // the project directory.
            dcrFiles.push_back(std::filesystem::absolute(args[++i]).string());
        } else if (args[i] == "--use" && i + 1 < args.size()) {
            // Only collected here; the marking waits until the handler has been prepared.
            used.push_back(args[++i]);
        } else if (args[i].starts_with("--")) {
            // Also reached by a known option that lacks its value, such as a final "--dcr", so
            // that it is not mistaken for the directory or a name.
            understood = false;
        } else if (directory.empty()) {
            // The first plain word is the directory and the later ones are image names, wherever
            // the options stand between them.
            directory = args[i];
        } else {
            names.push_back(args[i]);
        }
    }
    if (!understood || directory.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool images build [--format WinHelp|PlainHTML|HTMLHelp] "
                     "[--dcr FILE]... DIR [--use CLASS]... [NAME...]\n";
        return 2;
    }
    // The order of these locals matters, since they are destroyed in reverse: the logging scope
    // ends before its logger goes, then the application is taken down, and the packages go last.
    LoadedPackages loaded{PackageOptions{}};
    if (loaded.Failed()) return 1;
    const ImageApplication application;
    PrintingLogger logger(out);
    const LoggerScope logging(logger);
    try {
        const std::filesystem::path root = std::filesystem::absolute(directory);
        const IntfPtr<TVessaroProject> project(new TVessaroProject);
        // The project file is named after its directory: "/work/Demo" gives
        // "/work/Demo/Demo.Q4RProject". This only sets the name; the line itself neither reads nor
        // creates the file.
        project->GetProjectFileName()->SetName((root / (root.filename().string() + ".Q4RProject")).string());
        project->SetName(root.filename().string());
        const IntfPtr<TQ4ROutputs> outputs(new TQ4ROutputs(*project));
        project->SetOutputs(outputs);
        const IntfPtr<IQ4ROutput> output = outputs->AddNewForEngine(engine, engine);
        // The project, its outputs and the output's settings refer to each
        // other: break that at the end.
        struct OutputRelease {
            // References are enough, because the pointers they come from are declared earlier and
            // so live longer than this object.
            TQ4ROutputs& outputs;
            IQ4ROutput& output;
            // A destructor, so that the release also happens when an exception leaves the block.
            // The prepared handler is declared later and is therefore gone by the time this runs.
            ~OutputRelease() {
                outputs.Remove(&output);
                output.DeepRelease();
            }
        } release{*outputs, *output};
        // The component image files are entered before the handler is prepared for the project.
        for (const std::string& file : dcrFiles) project->Delphi().GetComponentImageFiles()->AddNew()->SetName(file);

        const PreparedImageHandler prepared = PrepareImageHandler(project, output);
        // Borrowed pointers: the objects belong to prepared, which stays alive to the end of the
        // block.
        TqsQ4RImageHandler* handler = prepared.handler.get();
        SingleStepTask* task = prepared.task.get();
        for (const std::string& name : names) out << "reference " << name << ' ' << handler->GetImageReference(name) << '\n';
        for (const std::string& name : used) {
            // A name without a component image is reported but does not affect the exit code,
            // which depends on the image counts alone.
            if (handler->MarkComponentImageUsed(name))
                out << "mark " << name << ' ' << handler->GetOutputImageFileName(name) << '\n';
            else
                out << "mark " << name << " no component image\n";
        }
        // Comes after the marks, so the component images named with --use are already marked when
        // the images are processed. Log entries made meanwhile go through PrintingLogger to the
        // same stream as the results.
        handler->ProcessImages(prepared.taskArgs.get());
        out << handler->LastSuccesses() << '/' << handler->LastAttempts() << " images, " << task->GetPercentDone()
            << "% done\n";
        // Equal counts mean success, so a project without images, 0/0, also returns 0.
        return handler->LastSuccesses() == handler->LastAttempts() ? 0 : 1;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
}

}  // namespace

// The three commands take options and a varying number of words, so they are entered with
// kAnyArgumentCount and each handler checks its own arguments, returning 2 when they do not fit.
void AddImageCommands(CommandTable& table) {
    table.push_back({"image convert", "[--bpp N] [--mono] <source> <target>",
                     "convert a picture by the formats of the file extensions; prints the size and depth of the "
                     "written file as read back, a digest of its pixels' colours and how many differ from the "
                     "source",
                     kAnyArgumentCount, ConvertImage});
    table.push_back({"image res", "<file> [--palette <directory>]",
                     "list the named bitmaps of a component-image resource file (.dcr, .res); with "
                     "--palette, write their palette buttons there as <name>.bmp",
                     kAnyArgumentCount, ListResourceBitmaps});
    table.push_back({"images build", "[--format ENGINE] [--dcr FILE]... DIR [--use CLASS]... [NAME...]",
                     "run the image steps of a build for one output (engine WinHelp, PlainHTML or HTMLHelp) of a "
                     "project in DIR with its pictures in DIR/images and the component images of the .dcr files; "
                     "prints the references of the names, the component images marked, the log and "
                     "<ok>/<attempts> images, <p>% done; exit code 1 when an image failed",
                     kAnyArgumentCount, BuildImages});
}

}  // namespace vessaro::tool
