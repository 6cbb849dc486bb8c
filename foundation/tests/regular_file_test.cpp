// Files the program reads that are no regular files: a FIFO or a device is
// refused at once with a message naming it, never waited on.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <functional>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"
#include "foundation/files/ini_file.h"
#include "foundation/files/memory_mapped_file.h"
#include "scratch_directory.h"
#include "scratch_fifo.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;
using testing_support::ScratchFifo;

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

TEST(RegularFiles, ReadersRefuseAFifoNamingIt) {
    ScratchDirectory dir;
    const ScratchFifo fifo(dir.File("Unit.pas"));
    const std::string& name = fifo.Path();
    const std::string target = dir.File("copy.pas");
    const std::string fifoText = "It is a FIFO, not a regular file.";
    struct Case {
        const char* reader;
        std::function<void()> read;
        std::string message;
    } cases[] = {
        {"ReadFileBytes", [&] { ReadFileBytes(name); }, "Cannot open file \"" + name + "\". " + fifoText},
        {"LoadStringFromFile", [&] { LoadStringFromFile(name); }, "Cannot open file \"" + name + "\". " + fifoText},
        {"TL1Inifile", [&] { TL1Inifile().LoadFromFile(name); }, "Cannot open file \"" + name + "\". " + fifoText},
        {"TL1MemoryMappedFile", [&] { TL1MemoryMappedFile(name, 0, kFmOpenRead); },
         "Failed to open or create file " + name + "\r\n\r\n" + fifoText},
        {"TL1MemoryMappedFile for writing", [&] { TL1MemoryMappedFile(name, 10, kFmOpenReadWrite); },
         "Failed to open or create file " + name + "\r\n\r\n" + fifoText},
        {"CopyFileEx", [&] { CopyFileEx(name, target, false); },
         "Couldn't copy file " + name + " into " + target + " because: \r\n\r\n" + fifoText},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageOf(c.read), c.message) << c.reader;
        EXPECT_FALSE(std::filesystem::exists(target)) << c.reader;
    }
}

TEST(RegularFiles, ADeviceIsRefusedToo) {
    EXPECT_EQ(MessageOf([] { ReadFileBytes("/dev/null"); }),
              "Cannot open file \"/dev/null\". It is a character device, not a regular file.");
}

TEST(RegularFiles, ADirectoryKeepsTheSystemsText) {
    ScratchDirectory dir;
    EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir.Path()); }),
              "Cannot open file \"" + dir.Path() + "\". " + std::strerror(EISDIR));
}

}  // namespace
}  // namespace vessaro
