// Loading add-in libraries with dlopen.

#include "framework/application/shared_library_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/files/regular_file.h"

namespace vessaro {

void* TSharedLibraryAddInLoader::Load(const std::string& fileName) {
    // dlopen waits on a FIFO for a writer: only a regular file is a library.
    const RegularFileOpening opening = OpenRegularFile(fileName, O_RDONLY);
    if (!opening) {
        error_ = opening.Problem();
        return nullptr;
    }
    close(opening.fd);
    // Said first: a library whose initialiser crashes ends the program
    // before dlopen returns.
    if (OnLoading) OnLoading(fileName);
    // Local: two add-ins may define the same names.
    void* library = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* why = library ? nullptr : dlerror();
    error_ = why ? why : "";
    return library;
}

bool TSharedLibraryAddInLoader::GetAddInContainer(void* library, IntfPtr<IqsAddInContainer_Imp>& implementation) {
    dlerror();
    void* symbol = dlsym(library, kAddInContainerExport);
    if (!symbol) return false;
    auto function = reinterpret_cast<GetAddInContainerFunction>(symbol);
    implementation = IntfPtr<IqsAddInContainer_Imp>(function());
    return true;
}

}  // namespace vessaro
