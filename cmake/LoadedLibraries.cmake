# Libraries a program opens the first time it needs one instead of linking
# it: most runs never do, and each linked library costs every run its
# loading at start. They are opened by the SONAME read here from the
# library file.

# Sets out_var to the SONAME of the shared library file.
function(vessaro_library_soname out_var library_file)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library_file} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT headers MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "No SONAME found in ${library_file}")
  endif()
  set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
