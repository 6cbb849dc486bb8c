/*
 * Loads libgsf at run time and fills a table of function pointers that callers use in place of
 * linked functions. The first LoadGsfLibrary call runs Load, which opens the library, looks up the
 * functions, initializes libgsf and redirects its log messages. The outcome is kept for the
 * process, a failure included, so a failed load is not tried again.
 */
#include "platform/gsf_library.h"

#include <dlfcn.h>

#include <mutex>

#include "foundation/logging/logger.h"

namespace vessaro {
namespace {

// libgsf reports damaged input through GLib's log; those messages go to our
// log instead of standard error.
void RouteGLibMessage(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer) {
    // GLib may pass a null domain, and a std::string must not be built from a null pointer.
    Logger().LogDetail(std::string(domain ? domain : "GLib") + ": " + (message ? message : ""));
}

// Where the address of a function named so goes.
struct Slot {
    const char* name;
    void** address;
};

// Lets one loop fill pointers of different function types: dlsym returns void*, and POSIX lets
// such a pointer hold a function's address.
template <typename Function>
Slot SlotOf(const char* name, Function& function) {
    return {name, reinterpret_cast<void**>(&function)};
}

struct Loaded {
    GsfLibrary library{};
    // Empty means the load succeeded; otherwise the table may be partly filled and must not be
    // used.
    std::string problem;
};

Loaded Load() {
    Loaded loaded;
    // Never unloaded: GLib's types stay registered for the process.
    void* handle = dlopen(VESSARO_GSF_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        loaded.problem = std::string("cannot load " VESSARO_GSF_SONAME ": ") + (why ? why : "not found");
        return loaded;
    }
    GsfLibrary& l = loaded.library;
    // The g_ functions belong to GLib but are found through the same handle, because dlsym also
    // searches the libraries that the opened one depends on.
    const Slot slots[] = {
        SlotOf("gsf_init", l.init),
        SlotOf("gsf_input_memory_new", l.input_memory_new),
        SlotOf("gsf_input_name", l.input_name),
        SlotOf("gsf_input_size", l.input_size),
        SlotOf("gsf_input_read", l.input_read),
        SlotOf("gsf_infile_get_type", l.infile_get_type),
        SlotOf("gsf_infile_msole_new", l.infile_msole_new),
        SlotOf("gsf_infile_msole_get_class_id", l.infile_msole_get_class_id),
        SlotOf("gsf_infile_num_children", l.infile_num_children),
        SlotOf("gsf_infile_child_by_index", l.infile_child_by_index),
        SlotOf("gsf_output_memory_new", l.output_memory_new),
        SlotOf("gsf_output_memory_get_bytes", l.output_memory_get_bytes),
        SlotOf("gsf_output_size", l.output_size),
        SlotOf("gsf_output_write", l.output_write),
        SlotOf("gsf_output_close", l.output_close),
        SlotOf("gsf_outfile_msole_new", l.outfile_msole_new),
        SlotOf("gsf_outfile_msole_set_class_id", l.outfile_msole_set_class_id),
        SlotOf("gsf_outfile_new_child", l.outfile_new_child),
        SlotOf("g_object_unref", l.object_unref),
        SlotOf("g_type_check_instance_is_a", l.type_check_instance_is_a),
        SlotOf("g_error_free", l.error_free),
        SlotOf("g_log_set_handler", l.log_set_handler),
    };
    for (const Slot& slot : slots) {
        *slot.address = dlsym(handle, slot.name);
        // One missing function fails the whole load, so users of the table need no null checks of
        // their own.
        if (!*slot.address) {
            loaded.problem = std::string(VESSARO_GSF_SONAME " lacks ") + slot.name;
            return loaded;
        }
    }
    // Must wait until the loop has filled the table, since this call and the handler setup below
    // go through it.
    l.init();
    // G_LOG_LEVEL_ERROR is left out because GLib treats such messages as fatal; they stay with its
    // default handler.
    const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR);
    for (const char* domain : {"libgsf", "libgsf:msole"}) l.log_set_handler(domain, levels, RouteGLibMessage, nullptr);
    return loaded;
}

}  // namespace

const GsfLibrary* LoadGsfLibrary(std::string& problem) {
    // C++ initializes a local static once even when several threads arrive together, so Load needs
    // no lock.
    static const Loaded loaded = Load();
    // Assigned on success too, which clears any text the caller's string held before.
    problem = loaded.problem;
    return loaded.problem.empty() ? &loaded.library : nullptr;
}

}  // namespace vessaro
