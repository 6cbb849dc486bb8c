/*
 * Holds a compound file as a tree of Elements in memory and writes it back as a whole. Opening
 * locks the file, reads and checks its bytes and has libgsf turn them into the tree; creating
 * writes an empty tree to disk first and then locks it. Storage and stream handles work on the
 * tree alone and share one Document, which owns the locked descriptor and the modified flag.
 * Changes reach the disk only when a storage's Commit serialises the tree and replaces the file.
 * Once the root handle is gone, the Document is closed and reads, writes and openings through
 * other handles return STG_E_REVERTED.
 */
#include "platform/compound_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>

#include "foundation/base/ansi_text.h"
#include "foundation/base/kept_threads.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/regular_file.h"
#include "foundation/logging/logger.h"
#include "platform/compound_file_check.h"
#include "platform/gsf_library.h"

namespace vessaro {

namespace {

// The most that one libgsf read or write, or one comparison step in HoldsBytes, handles at a time.
constexpr std::size_t kChunk = 65536;
const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// ------------------------------------------------------------ libgsf set-up

// libgsf, loaded on first use; E_FAIL, with the reason in the log, when it
// cannot be.
HRESULT LoadGsf(const GsfLibrary*& gsf) {
    std::string problem;
    gsf = LoadGsfLibrary(problem);
    if (gsf) return S_OK;
    Logger().LogUserWarning("Compound files cannot be read or written: " + problem);
    return E_FAIL;
}

// libgsf walks directory trees recursively; a long chain of siblings needs a
// deep stack, so its work runs on a thread whose stack fits the tree.
HRESULT RunWithStackFor(std::size_t depth, const std::function<HRESULT()>& work) {
    // The job lives on the caller's stack; that holds because pthread_join returns only after the
    // thread has finished with it.
    struct Job {
        const std::function<HRESULT()>* work;
        HRESULT result = S_OK;
        std::exception_ptr error;
    } job{&work, S_OK, nullptr};
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return STG_E_INSUFFICIENTMEMORY;
    // 16 MiB plus 2 KiB for each unit of depth: a depth of 1000 asks for 16,777,216 + 2,048,000 =
    // 18,825,216 bytes.
    pthread_attr_setstacksize(&attributes, (std::size_t{16} << 20) + depth * 2048);
    pthread_t thread;
    const int started = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            auto* j = static_cast<Job*>(argument);
            // An exception leaving a thread's start function would end the process, so it is
            // carried over in the job and rethrown on the calling thread after the join.
            try {
                j->result = (*j->work)();
            } catch (...) {
                j->error = std::current_exception();
            }
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attributes);
    if (started != 0) return STG_E_INSUFFICIENTMEMORY;
    pthread_join(thread, nullptr);
    if (job.error) std::rethrow_exception(job.error);
    return job.result;
}

// Translates errno into a storage result; otherwise is the caller's answer for an errno with no
// case here. EWOULDBLOCK is what flock reports when another opening holds the lock.
HRESULT ResultOfErrno(int error, HRESULT otherwise) {
    switch (error) {
        case ENOENT: return STG_E_FILENOTFOUND;
        case ENOTDIR:
        case ENAMETOOLONG: return STG_E_PATHNOTFOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return STG_E_ACCESSDENIED;
        case EMFILE:
        case ENFILE: return STG_E_TOOMANYOPENFILES;
        case ENOSPC:
        case EDQUOT: return STG_E_MEDIUMFULL;
        case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
        case EWOULDBLOCK: return STG_E_SHAREVIOLATION;
        default: return otherwise;
    }
}

// A missing file in a missing directory is a missing path; a directory is
// no compound file.
HRESULT ResultOfOpenErrno(int error, const std::string& path) {
    // This test has to precede ResultOfErrno, which would turn EISDIR into STG_E_ACCESSDENIED.
    if (error == EISDIR) return STG_E_FILEALREADYEXISTS;
    if (error == ENOENT) {
        std::string directory = ExtractFileDir(path);
        // A path without a directory part is relative to the current directory, so that one is
        // tested.
        if (directory.empty()) directory = ".";
        struct stat info {};
        if (::stat(directory.c_str(), &info) != 0) return STG_E_PATHNOTFOUND;
    }
    return ResultOfErrno(error, STG_E_READFAULT);
}

// ------------------------------------------------------------ element names

// The UTF-16 units of a name held as UTF-8; a byte outside a valid sequence
// counts as one.
int Utf16Length(std::string_view utf8) {
    int units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = 0;
        const std::size_t length = UTF8SequenceAt(utf8, i, code);
        // A four-byte sequence lies beyond U+FFFF and needs a surrogate pair: "a" followed by an
        // emoji is five bytes but three units.
        units += length == 4 ? 2 : 1;
        i += length ? length : 1;
    }
    return units;
}

// Names are held as UTF-8; a name that is not valid UTF-8 is taken as
// Windows-1252.
HRESULT NormalName(const std::string& name, std::string& normal) {
    // An embedded NUL is refused because WriteTree passes names to libgsf as C strings, which
    // would end there.
    if (name.empty() || name.find('\0') != std::string::npos) return STG_E_INVALIDNAME;
    if (IsUTF8Text(name)) {
        normal = name;
    } else {
        normal.clear();
        for (const char16_t c : AnsiToWide(name)) normal += UTF8Of(c);
    }
    if (normal.find_first_of("/\\:!") != std::string::npos) return STG_E_INVALIDNAME;
    // The limit counts UTF-16 units, not bytes, since compound files store names in UTF-16; an
    // accented letter of two UTF-8 bytes counts once.
    return Utf16Length(normal) > kMaxCompoundElementName ? STG_E_INVALIDNAME : S_OK;
}

// The directory order of compound files: shorter names first, then by the
// names in upper case.
bool NameBefore(const std::string& a, const std::string& b) {
    // Length decides before spelling: "Zoo" with three units comes before "Able" with four. The
    // binary searches in Find and Insert depend on this order, and ReadTree sorts by it.
    const int la = Utf16Length(a), lb = Utf16Length(b);
    if (la != lb) return la < lb;
    return CompareText(a, b) < 0;
}

// ------------------------------------------------------------ the tree

struct Element;
using ElementPtr = std::shared_ptr<Element>;

// One storage or stream. Only streams fill bytes; only storages have children. Elements are
// shared, so a handle keeps its element alive even after the tree has dropped it.
struct Element {
    std::string name;
    bool isStorage = false;
    std::string bytes;
    unsigned char clsid[16] = {};
    std::vector<ElementPtr> children;  // in directory order
    // The number of live handles on this element, kept by their constructors and destructors;
    // while it is above zero the element can be neither opened again nor replaced.
    int openCount = 0;
    // Set by RevertTree when the element, or a storage around it, is replaced; handles still open
    // on it then return STG_E_REVERTED.
    bool reverted = false;

    Element(std::string n, bool storage) : name(std::move(n)), isStorage(storage) {}
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    // Deep trees are taken apart without recursion.
    ~Element() {
        std::vector<ElementPtr> pending = std::move(children);
        while (!pending.empty()) {
            ElementPtr e = std::move(pending.back());
            pending.pop_back();
            // This is the last reference, so the element is about to die: its children move to the
            // list first, and its own destructor finds nothing to descend into. An element some
            // handle still holds keeps its children.
            if (e.use_count() == 1) {
                for (ElementPtr& c : e->children) pending.push_back(std::move(c));
                e->children.clear();
            }
        }
    }

    std::vector<ElementPtr>::iterator Find(const std::string& key) {
        // lower_bound finds the first name not ordered before key, and SameText then confirms the
        // match. Case does not count, so "DATA" finds "Data".
        auto it = std::lower_bound(children.begin(), children.end(), key,
                                   [](const ElementPtr& e, const std::string& k) { return NameBefore(e->name, k); });
        return it != children.end() && SameText((*it)->name, key) ? it : children.end();
    }

    void Insert(ElementPtr child) {
        // Keeps the order Find relies on. Equal names are not looked for here; CreateElement
        // removes an element of the same name before it inserts.
        auto it = std::lower_bound(children.begin(), children.end(), child->name,
                                   [](const ElementPtr& e, const std::string& k) { return NameBefore(e->name, k); });
        children.insert(it, std::move(child));
    }
};

// Marks the whole subtree, because a stream deep inside a replaced storage may still have a handle
// although the storage itself has none. An explicit list replaces recursion, as the nesting can be
// deep.
void RevertTree(Element& top) {
    std::vector<Element*> pending{&top};
    while (!pending.empty()) {
        Element* e = pending.back();
        pending.pop_back();
        e->reverted = true;
        for (const ElementPtr& c : e->children) pending.push_back(c.get());
    }
}

// Counts top itself too, so an empty tree gives 1. Commit takes the result as the depth for
// RunWithStackFor.
std::size_t CountElements(const Element& top) {
    std::size_t count = 0;
    std::vector<const Element*> pending{&top};
    while (!pending.empty()) {
        const Element* e = pending.back();
        pending.pop_back();
        ++count;
        for (const ElementPtr& c : e->children) pending.push_back(c.get());
    }
    return count;
}

// ------------------------------------------------------------ reading and writing with libgsf

HRESULT ReadTree(const GsfLibrary& gsf, const std::string& data, Element& root, std::string* problem) {
    // FALSE leaves the buffer with the caller: libgsf reads straight from data, which must stay
    // unchanged until the input is released.
    GsfInput* input = gsf.input_memory_new(reinterpret_cast<const guint8*>(data.data()),
                                           static_cast<gsf_off_t>(data.size()), FALSE);
    GError* error = nullptr;
    GsfInfile* file = gsf.infile_msole_new(input, &error);
    if (!file) {
        // libgsf may refuse the file without setting an error, so a fixed text stands in for its
        // message.
        if (problem) *problem = error ? error->message : "the compound-file reader refused the file";
        if (error) gsf.error_free(error);
        gsf.object_unref(input);
        return STG_E_DOCFILECORRUPT;
    }
    gsf.infile_msole_get_class_id(reinterpret_cast<GsfInfileMSOle*>(file), root.clsid);

    // A storage being read. The frame owns the reference to directory, while element is a plain
    // pointer kept alive by its parent's children or, for the root, by the caller.
    struct Frame {
        GsfInfile* directory;
        Element* element;
        int next;
        int count;
    };
    std::vector<Frame> stack{{file, &root, 0, gsf.infile_num_children(file)}};
    HRESULT result = S_OK;
    while (!stack.empty() && result == S_OK) {
        Frame& top = stack.back();
        // All children of this storage are read, so its directory reference is given back and
        // reading resumes in the storage around it.
        if (top.next >= top.count) {
            gsf.object_unref(top.directory);
            stack.pop_back();
            continue;
        }
        GsfInput* child = gsf.infile_child_by_index(top.directory, top.next++);
        if (!child) {
            if (problem) *problem = "an element of storage \"" + top.element->name + "\" cannot be read";
            result = STG_E_DOCFILECORRUPT;
            break;
        }
        const char* childName = gsf.input_name(child);
        // Begins as a stream; isStorage is set below once the child proves to be a directory.
        auto element = std::make_shared<Element>(childName ? childName : "", false);
        Element* parent = top.element;
        auto* directory = reinterpret_cast<GsfInfile*>(child);
        // The type alone does not decide: a child of the infile type with a negative child count
        // is read as a stream. A count of 0 is an empty storage.
        if (gsf.type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(child), gsf.infile_get_type()) &&
            gsf.infile_num_children(directory) >= 0) {
            element->isStorage = true;
            gsf.infile_msole_get_class_id(reinterpret_cast<GsfInfileMSOle*>(child), element->clsid);
            parent->children.push_back(element);
            // The new frame takes over the child's reference, so the unref at the end of the loop
            // is skipped. The push may move the frames and leave top dangling, so top is not used
            // after it.
            stack.push_back({directory, element.get(), 0, gsf.infile_num_children(directory)});
            continue;
        }
        const gsf_off_t size = gsf.input_size(child);
        // A stream cannot hold more than the file around it. Testing before the resize keeps a
        // damaged size, say 1,000,000,000 in a file of 4,096 bytes, from asking for that much
        // memory.
        if (size < 0 || static_cast<std::uint64_t>(size) > data.size()) {
            if (problem) *problem = "stream \"" + element->name + "\" is larger than the file";
            result = STG_E_DOCFILECORRUPT;
        } else {
            element->bytes.resize(static_cast<std::size_t>(size));
            // Reads in pieces of at most kChunk: 150,000 bytes come as 65,536, 65,536 and 18,928.
            // The break leaves only this loop; result then ends the outer one after the child is
            // released.
            for (std::size_t done = 0; done < element->bytes.size();) {
                const std::size_t n = std::min(kChunk, element->bytes.size() - done);
                if (!gsf.input_read(child, n, reinterpret_cast<guint8*>(element->bytes.data() + done))) {
                    if (problem) *problem = "stream \"" + element->name + "\" cannot be read";
                    result = STG_E_DOCFILECORRUPT;
                    break;
                }
                done += n;
            }
            parent->children.push_back(element);
        }
        gsf.object_unref(child);
    }
    // Empty after a full read; after an error it still holds the storages that lead to the failing
    // element.
    for (Frame& f : stack) gsf.object_unref(f.directory);
    gsf.object_unref(input);
    if (result != S_OK) return result;
    // Keep the directory order of our own lookups.
    std::vector<Element*> pending{&root};
    while (!pending.empty()) {
        Element* e = pending.back();
        pending.pop_back();
        // The order libgsf lists children in need not be that of NameBefore, without which Find
        // could miss existing names. The stable sort leaves names that compare equal in their
        // listed order.
        std::stable_sort(e->children.begin(), e->children.end(),
                         [](const ElementPtr& a, const ElementPtr& b) { return NameBefore(a->name, b->name); });
        for (const ElementPtr& c : e->children)
            if (c->isStorage) pending.push_back(c.get());
    }
    return S_OK;
}

// Writes depth first with an explicit stack, closing a storage only after its children are closed.
// bytes is assigned only when the whole tree was written.
HRESULT WriteTree(const GsfLibrary& gsf, const Element& root, std::string& bytes) {
    GsfOutput* sink = gsf.output_memory_new();
    GsfOutfile* file = gsf.outfile_msole_new(sink);
    gsf.outfile_msole_set_class_id(reinterpret_cast<GsfOutfileMSOle*>(file), root.clsid);
    struct Frame {
        const Element* element;
        GsfOutfile* outfile;
        std::size_t next;
    };
    std::vector<Frame> stack{{&root, file, 0}};
    bool ok = true;
    while (!stack.empty()) {
        Frame& top = stack.back();
        // After a failure no further child is started, but the storages on the stack are still
        // closed and released one by one.
        if (!ok || top.next >= top.element->children.size()) {
            // The close call stands before ok so that it runs even when ok is already false.
            ok = gsf.output_close(reinterpret_cast<GsfOutput*>(top.outfile)) && ok;
            // The root outfile has its own release at the end of the function; releasing it here
            // as well would drop its reference twice.
            if (top.outfile != file) gsf.object_unref(top.outfile);
            stack.pop_back();
            continue;
        }
        // Refers to the Element, not to the frame, so it stays valid when the push below moves the
        // stack. next has to advance before that push.
        const Element& child = *top.element->children[top.next++];
        GsfOutput* output = gsf.outfile_new_child(top.outfile, child.name.c_str(), child.isStorage);
        if (!output) {
            ok = false;
            continue;
        }
        if (child.isStorage) {
            gsf.outfile_msole_set_class_id(reinterpret_cast<GsfOutfileMSOle*>(output), child.clsid);
            stack.push_back({&child, reinterpret_cast<GsfOutfile*>(output), 0});
            continue;
        }
        for (std::size_t done = 0; ok && done < child.bytes.size();) {
            const std::size_t n = std::min(kChunk, child.bytes.size() - done);
            ok = gsf.output_write(output, n, reinterpret_cast<const guint8*>(child.bytes.data() + done));
            done += n;
        }
        // Closed even after a failed write, then released; a failing close makes the whole result
        // a write fault.
        ok = gsf.output_close(output) && ok;
        gsf.object_unref(output);
    }
    if (ok) {
        // The buffer belongs to the sink, so it is copied before the sink is released below.
        const guint8* data = gsf.output_memory_get_bytes(reinterpret_cast<GsfOutputMemory*>(sink));
        bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(gsf.output_size(sink)));
    }
    gsf.object_unref(file);
    gsf.object_unref(sink);
    return ok ? S_OK : STG_E_WRITEFAULT;
}

// ------------------------------------------------------------ exclusive opening

// Opens the file and takes an exclusive lock on it. A commit replaces the
// file by a new one, so a lock taken on a file that was renamed away in the
// meantime is retried on the new file.
HRESULT LockFile(const std::string& path, bool writable, int& fdOut) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        NoteBuildFile(writable ? BuildFileUse::Written : BuildFileUse::Read, path);
        // A FIFO or device in the file's place is refused, not waited on.
        const RegularFileOpening opening = OpenRegularFile(path, writable ? O_RDWR : O_RDONLY);
        // A type of 0 means that the opening itself failed and error holds the errno; another type
        // is that of something present that is no regular file.
        if (!opening && opening.type == 0) return ResultOfOpenErrno(opening.error, path);
        if (!opening) return opening.type == S_IFDIR ? STG_E_FILEALREADYEXISTS : STG_E_ACCESSDENIED;
        const int fd = opening.fd;
        // The lock is exclusive for readers as well, so two readers shut each other out, and
        // LOCK_NB fails at once instead of waiting. flock belongs to the opening, so a second
        // opening within the same process is refused too.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            return ResultOfErrno(error, STG_E_SHAREVIOLATION);
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) != 0) {
            ::close(fd);
            return STG_E_READFAULT;
        }
        // Device and inode tell whether the path still names the locked file. If a commit renamed
        // a new file into place between opening and locking, the inodes differ, and the next of
        // the eight attempts opens the new one.
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            fdOut = fd;
            return S_OK;
        }
        ::close(fd);
    }
    return STG_E_SHAREVIOLATION;
}

// The file's bytes, never more than its size when opened.
HRESULT ReadLockedFile(int fd, std::string& data) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return STG_E_READFAULT;
    data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return ResultOfErrno(errno, STG_E_READFAULT);
        }
        // The file became shorter after fstat; the resize below cuts data to what was really read.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    return S_OK;
}

// Whether the open file, still the one the path names, holds exactly the
// bytes: then a commit leaves it as it is (a rebuild writes its run-time
// database again with nothing changed).
bool HoldsBytes(int fd, const std::string& path, const std::string& bytes) {
    struct stat open {}, named {};
    // The cheap tests come first: another file under the path or a different size settles the
    // answer without reading anything.
    if (::fstat(fd, &open) != 0 || ::stat(path.c_str(), &named) != 0 || open.st_dev != named.st_dev ||
        open.st_ino != named.st_ino || !S_ISREG(open.st_mode) || static_cast<std::uint64_t>(open.st_size) != bytes.size())
        return false;
    // Empty bytes give an empty chunk, and the loop is then skipped.
    std::string chunk(std::min(kChunk, bytes.size()), '\0');
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::pread(fd, chunk.data(), std::min(chunk.size(), bytes.size() - at), static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        // A read error or an early end counts as different, so the commit writes the file anew
        // instead of trusting it.
        if (n <= 0 || bytes.compare(at, static_cast<std::size_t>(n), chunk, 0, static_cast<std::size_t>(n)) != 0)
            return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the bytes as the file's new contents, keeping an existing file's
// permissions.
HRESULT ReplaceFile(const std::string& path, const std::string& bytes) {
    try {
        struct stat existing {};
        const bool exists = ::stat(path.c_str(), &existing) == 0;
        ReplacementFile file(path);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type,
        // which st_mode also holds.
        if (exists) file.SetMode(existing.st_mode & 07777);
        file.Write(bytes);
        file.Commit();
        return S_OK;
    } catch (const std::system_error& e) {
        // Only system errors become a result code; other exceptions pass on to the caller.
        return ResultOfErrno(e.code().value(), STG_E_WRITEFAULT);
    }
}

// ------------------------------------------------------------ documents and handles

class Document final : public TInterfacedObject {
public:
    // Takes over fd, which must already be locked. gsf is kept by reference and has to outlive the
    // document.
    Document(const GsfLibrary& gsf, std::string path, int fd, bool writable, ElementPtr root)
        : gsf_(gsf), path_(std::move(path)), fd_(fd), writable_(writable), root_(std::move(root)) {}
    ~Document() override { Close(); }

    bool Closed() const { return fd_ < 0; }
    // May be called repeatedly: the root handle calls it and the destructor does so again. Closing
    // the descriptor gives up the lock, and -1 is what Closed tests for.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    void SetModified() { modified_ = true; }

    // Writes the whole tree whichever storage asked for it, as the file can only be replaced as a
    // whole. Without changes it returns S_OK and touches nothing.
    HRESULT Commit() {
        if (Closed()) return STG_E_REVERTED;
        if (!writable_) return STG_E_ACCESSDENIED;
        if (!modified_) return S_OK;
        std::string bytes;
        // The number of elements bounds the depth libgsf can meet, since at worst all of them form
        // one chain.
        HRESULT result = RunWithStackFor(CountElements(*root_), [&] { return WriteTree(gsf_, *root_, bytes); });
        if (result != S_OK) return result;
        if (HoldsBytes(fd_, path_, bytes)) {
            modified_ = false;
            return S_OK;
        }
        result = ReplaceFile(path_, bytes);
        if (result != S_OK) return result;
        // The new contents are in place by now, so the flag is cleared even if locking the new
        // file fails below.
        modified_ = false;
        // The lock stays with the new file.
        int fd = -1;
        result = LockFile(path_, true, fd);
        if (result != S_OK) return result;
        // Closed only after the new file is locked; until then the old descriptor stays held, and
        // a failed locking leaves the document with it.
        Close();
        fd_ = fd;
        return S_OK;
    }

private:
    const GsfLibrary& gsf_;
    std::string path_;
    int fd_;
    bool writable_;
    // Set by WriteBytes and CreateElement, cleared by Commit.
    bool modified_ = false;
    ElementPtr root_;
};

// An element may be opened with no more access than its storage has.
bool Allows(StorageAccessMode parent, StorageAccessMode child) {
    // A request to read under a write-only storage fails here; a request to write under a
    // read-only one fails on the next line.
    if (CanRead(child) && !CanRead(parent)) return false;
    return !CanWrite(child) || CanWrite(parent);
}

// A position over the bytes of one stream element. Writes change the element at once, so a later
// handle reads them even before a Commit. The references keep document and element alive as long
// as the handle.
class StreamHandle final : public TInterfacedObject, public CompoundStream {
public:
    StreamHandle(IntfPtr<Document> document, ElementPtr element, StorageAccessMode mode)
        : document_(std::move(document)), element_(std::move(element)), mode_(mode) {
        ++element_->openCount;
    }
    ~StreamHandle() override { --element_->openCount; }

    HRESULT ReadBytes(void* buffer, std::int64_t count, std::int64_t& done) override {
        done = 0;
        if (const HRESULT r = Usable(); r != S_OK) return r;
        if (!CanRead(mode_)) return STG_E_ACCESSDENIED;
        const std::int64_t size = static_cast<std::int64_t>(element_->bytes.size());
        // Limits the count to what is left: with 10 bytes, position 8 and count 5, done is 2. At
        // the end, or for a negative count, it is 0 and the result is still S_OK.
        done = std::clamp<std::int64_t>(size - position_, 0, std::max<std::int64_t>(count, 0));
        if (done > 0) std::memcpy(buffer, element_->bytes.data() + position_, static_cast<std::size_t>(done));
        position_ += done;
        return S_OK;
    }

    HRESULT WriteBytes(const void* buffer, std::int64_t count, std::int64_t& done) override {
        done = 0;
        if (const HRESULT r = Usable(); r != S_OK) return r;
        if (!CanWrite(mode_)) return STG_E_ACCESSDENIED;
        if (count <= 0) return S_OK;
        std::string& bytes = element_->bytes;
        // Writing overwrites in place and grows the stream only past its end: with 10 bytes,
        // position 8 and count 5, end is 13 and three bytes are added.
        const std::size_t end = static_cast<std::size_t>(position_ + count);
        if (end > bytes.size()) bytes.resize(end);
        std::memcpy(bytes.data() + position_, buffer, static_cast<std::size_t>(count));
        position_ += count;
        done = count;
        document_->SetModified();
        return S_OK;
    }

    std::int64_t Read(void* buffer, std::int64_t count) override {
        std::int64_t done = 0;
        CheckOleResult(ReadBytes(buffer, count, done));
        return done;
    }
    void Write(const void* buffer, std::int64_t count) override {
        std::int64_t done = 0;
        CheckOleResult(WriteBytes(buffer, count, done));
    }
    std::int64_t GetPosition() const override { return position_; }
    // Holding the position within 0 and the size means that a write never starts beyond the end
    // and leaves no gap, and that the remainder in ReadBytes is never negative.
    void SetPosition(std::int64_t position) override { position_ = std::clamp<std::int64_t>(position, 0, GetSize()); }
    std::int64_t GetSize() const override { return static_cast<std::int64_t>(element_->bytes.size()); }

private:
    HRESULT Usable() const { return document_->Closed() || element_->reverted ? STG_E_REVERTED : S_OK; }

    IntfPtr<Document> document_;
    ElementPtr element_;
    StorageAccessMode mode_;
    std::int64_t position_ = 0;
};

// A handle on one storage of the tree. The handles it gives out share its Document and carry the
// mode they were asked for, which limits what can be opened through them in turn.
class StorageHandle final : public TInterfacedObject, public CompoundStorage {
public:
    StorageHandle(IntfPtr<Document> document, ElementPtr element, StorageAccessMode mode, bool isRoot)
        : document_(std::move(document)), element_(std::move(element)), mode_(mode), isRoot_(isRoot) {
        ++element_->openCount;
    }
    ~StorageHandle() override {
        --element_->openCount;
        // Closes the file and frees its lock even while other handles live on; changes not
        // committed by then are lost.
        if (isRoot_) document_->Close();
    }

    HRESULT CreateStream(const std::string& name, StorageAccessMode mode, IntfPtr<CompoundStream>& stream) override {
        ElementPtr element;
        const HRESULT r = CreateElement(name, mode, false, element);
        // Reached only on success, so a failing call leaves the caller's stream as it was.
        if (r == S_OK) stream = new StreamHandle(document_, element, mode);
        return r;
    }
    HRESULT OpenStream(const std::string& name, StorageAccessMode mode, IntfPtr<CompoundStream>& stream) override {
        ElementPtr element;
        const HRESULT r = OpenElement(name, mode, false, element);
        if (r == S_OK) stream = new StreamHandle(document_, element, mode);
        return r;
    }
    HRESULT CreateStorage(const std::string& name, StorageAccessMode mode, IntfPtr<CompoundStorage>& storage) override {
        ElementPtr element;
        const HRESULT r = CreateElement(name, mode, true, element);
        if (r == S_OK) storage = new StorageHandle(document_, element, mode, false);
        return r;
    }
    HRESULT OpenStorage(const std::string& name, StorageAccessMode mode, IntfPtr<CompoundStorage>& storage) override {
        ElementPtr element;
        const HRESULT r = OpenElement(name, mode, true, element);
        if (r == S_OK) storage = new StorageHandle(document_, element, mode, false);
        return r;
    }
    HRESULT Commit() override {
        if (const HRESULT r = Usable(); r != S_OK) return r;
        if (!CanWrite(mode_)) return STG_E_ACCESSDENIED;
        // A nested storage commits the whole document too; there is no separate stage of changes
        // for each storage.
        return document_->Commit();
    }
    HRESULT Enumerate(std::vector<CompoundElementInfo>& elements) override {
        elements.clear();
        if (const HRESULT r = Usable(); r != S_OK) return r;
        // Lists in directory order; a storage has size 0, because its bytes stay empty.
        for (const ElementPtr& c : element_->children)
            elements.push_back({c->name, c->isStorage, static_cast<std::int64_t>(c->bytes.size())});
        return S_OK;
    }

private:
    HRESULT Usable() const { return document_->Closed() || element_->reverted ? STG_E_REVERTED : S_OK; }

    HRESULT OpenElement(const std::string& name, StorageAccessMode mode, bool storage, ElementPtr& element) {
        if (const HRESULT r = Usable(); r != S_OK) return r;
        std::string key;
        if (const HRESULT r = NormalName(name, key); r != S_OK) return r;
        const auto it = element_->Find(key);
        // An element of the other kind counts as missing: opening a stream as a storage gives
        // STG_E_FILENOTFOUND.
        if (it == element_->children.end() || (*it)->isStorage != storage) return STG_E_FILENOTFOUND;
        // An element has one handle at a time, so even a second reader is refused.
        if ((*it)->openCount > 0 || !Allows(mode_, mode)) return STG_E_ACCESSDENIED;
        element = *it;
        return S_OK;
    }

    // Makes an empty element in place of whatever has that name, storage or stream. The checks
    // come first, so a refused call leaves the tree unchanged.
    HRESULT CreateElement(const std::string& name, StorageAccessMode mode, bool storage, ElementPtr& element) {
        if (const HRESULT r = Usable(); r != S_OK) return r;
        std::string key;
        if (const HRESULT r = NormalName(name, key); r != S_OK) return r;
        if (!CanWrite(mode_) || !Allows(mode_, mode)) return STG_E_ACCESSDENIED;
        const auto it = element_->Find(key);
        if (it != element_->children.end()) {
            if ((*it)->openCount > 0) return STG_E_ACCESSDENIED;
            // Done before the erase, which may free the element: handles deeper inside keep their
            // own elements alive and must learn that these no longer belong to the tree.
            RevertTree(**it);
            element_->children.erase(it);
        }
        // Stores the normalised name, which Find and NameBefore compare, not the name as the
        // caller gave it.
        element = std::make_shared<Element>(key, storage);
        element_->Insert(element);
        document_->SetModified();
        return S_OK;
    }

    IntfPtr<Document> document_;
    ElementPtr element_;
    StorageAccessMode mode_;
    bool isRoot_;
};

}  // namespace

// problem may be null; it receives a text only when the check or the reader rejects the contents.
// root is assigned only on success.
HRESULT OpenCompoundFile(const std::string& fileName, StorageAccessMode mode, IntfPtr<CompoundStorage>& root,
                         std::string* problem) {
    const GsfLibrary* gsf = nullptr;
    // Loaded before the file is locked, so a failure here leaves no descriptor to close.
    if (const HRESULT r = LoadGsf(gsf); r != S_OK) return r;
    const std::string path = NativePath(fileName);
    int fd = -1;
    if (const HRESULT r = LockFile(path, CanWrite(mode), fd); r != S_OK) return r;
    std::string data;
    HRESULT result = ReadLockedFile(fd, data);
    // Fewer than eight bytes or another signature means that the file is no compound file, which
    // is reported with the same code as a directory in its place.
    if (result == S_OK && (data.size() < sizeof kSignature || std::memcmp(data.data(), kSignature, sizeof kSignature) != 0))
        result = STG_E_FILEALREADYEXISTS;
    auto tree = std::make_shared<Element>("Root Entry", true);
    if (result == S_OK) {
        // Runs before libgsf sees the bytes and also yields the tree depth from which the reading
        // thread's stack is sized.
        const CompoundFileCheck check = CheckCompoundFile(data);
        result = check.code;
        if (result != S_OK && problem) *problem = check.problem;
        if (result == S_OK)
            result = RunWithStackFor(check.treeDepth, [&] { return ReadTree(*gsf, data, *tree, problem); });
    }
    if (result != S_OK) {
        ::close(fd);
        return result;
    }
    // The document owns fd from here on and closes it; before this point the error branch above
    // has to.
    IntfPtr<Document> document(new Document(*gsf, path, fd, CanWrite(mode), tree));
    root = new StorageHandle(document, tree, mode, true);
    return S_OK;
}

// The new file is on disk when this returns, as an empty compound file, even if the caller never
// commits. The mode must allow writing.
HRESULT CreateCompoundFile(const std::string& fileName, StorageAccessMode mode, IntfPtr<CompoundStorage>& root) {
    const GsfLibrary* gsf = nullptr;
    if (const HRESULT r = LoadGsf(gsf); r != S_OK) return r;
    if (!CanWrite(mode)) return STG_E_ACCESSDENIED;
    const std::string path = NativePath(fileName);
    // An existing file is replaced only when nobody has it open.
    int oldFd = -1;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        if (const HRESULT r = LockFile(path, true, oldFd); r != S_OK) return r;
    auto tree = std::make_shared<Element>("Root Entry", true);
    std::string bytes;
    // The tree is only the root, hence a depth of 1.
    HRESULT result = RunWithStackFor(1, [&] { return WriteTree(*gsf, *tree, bytes); });
    if (result == S_OK) result = ReplaceFile(path, bytes);
    int fd = -1;
    // The new file is locked while the lock on the old one is still held; the next line gives the
    // old one up after success and failure alike.
    if (result == S_OK) result = LockFile(path, true, fd);
    if (oldFd >= 0) ::close(oldFd);
    if (result != S_OK) return result;
    IntfPtr<Document> document(new Document(*gsf, path, fd, true, tree));
    root = new StorageHandle(document, tree, mode, true);
    return S_OK;
}

// Takes no lock, so it also answers for a file that is open elsewhere. S_FALSE means a readable
// file with other or too few bytes; failures have their own codes.
HRESULT IsCompoundFile(const std::string& fileName) {
    const std::string path = NativePath(fileName);
    NoteBuildFile(BuildFileUse::Read, path);
    const RegularFileOpening opening = OpenRegularFile(path, O_RDONLY);
    if (!opening) return opening.type == 0 ? ResultOfOpenErrno(opening.error, path) : STG_E_ACCESSDENIED;
    const int fd = opening.fd;
    unsigned char head[sizeof kSignature] = {};
    std::size_t done = 0;
    int error = 0;
    // read may deliver fewer bytes than asked for, so it is repeated until the eight bytes are
    // there or the file ends.
    while (done < sizeof head) {
        const ssize_t n = ::read(fd, head + done, sizeof head - done);
        if (n < 0 && errno == EINTR) continue;
        // Kept in a variable because the close below may change errno.
        if (n < 0) error = errno;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (error != 0) return ResultOfErrno(error, STG_E_READFAULT);
    return done == sizeof head && std::memcmp(head, kSignature, sizeof head) == 0 ? S_OK : S_FALSE;
}

// Loads libgsf on another thread so that the first opening need not wait for it. Nothing is
// reported here: if loading fails, LoadGsf asks again and logs the reason, and if no thread can be
// started, the library is loaded on first use.
void LoadCompoundFileSupportAhead(KeptThreadJobs& jobs) {
    try {
        jobs.Start([] {
            std::string problem;
            LoadGsfLibrary(problem);
        });
    } catch (const std::system_error&) {
    }
}

}  // namespace vessaro
