#pragma once
// libgsf and the GLib calls the compound files make, loaded the first time a
// compound file is opened or made. Most runs never touch one, and linking
// libgsf loads GLib, GIO and libxml2 into every process at start.

#include <gsf/gsf.h>

#include <string>

namespace vessaro {

struct GsfLibrary {
    decltype(&gsf_init) init;
    decltype(&gsf_input_memory_new) input_memory_new;
    decltype(&gsf_input_name) input_name;
    decltype(&gsf_input_size) input_size;
    decltype(&gsf_input_read) input_read;
    decltype(&gsf_infile_get_type) infile_get_type;
    decltype(&gsf_infile_msole_new) infile_msole_new;
    decltype(&gsf_infile_msole_get_class_id) infile_msole_get_class_id;
    decltype(&gsf_infile_num_children) infile_num_children;
    decltype(&gsf_infile_child_by_index) infile_child_by_index;
    decltype(&gsf_output_memory_new) output_memory_new;
    decltype(&gsf_output_memory_get_bytes) output_memory_get_bytes;
    decltype(&gsf_output_size) output_size;
    decltype(&gsf_output_write) output_write;
    decltype(&gsf_output_close) output_close;
    decltype(&gsf_outfile_msole_new) outfile_msole_new;
    decltype(&gsf_outfile_msole_set_class_id) outfile_msole_set_class_id;
    decltype(&gsf_outfile_new_child) outfile_new_child;
    decltype(&g_object_unref) object_unref;
    decltype(&g_type_check_instance_is_a) type_check_instance_is_a;
    decltype(&g_error_free) error_free;
    decltype(&g_log_set_handler) log_set_handler;
};

// The library, loaded and set up once (later calls return the same); null
// when it cannot be loaded, with the reason in problem.
const GsfLibrary* LoadGsfLibrary(std::string& problem);

}  // namespace vessaro
