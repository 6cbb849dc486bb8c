# vessaro_lay_resource_packages(<target> [FOLDERS <folder>...])
# Lays the resource packages the program ships in the binary directory of
# the calling folder, beside the target's binary:
# each directory resources/<folder>/<name>.q4x is zipped into
# <binary dir>/<folder>/<name>.q4x, and every other file under resources/<folder>
# (in subdirectories too) is copied there as it is. A plain file directly in
# resources/ (other than README.md) is copied beside the binary itself.
# With FOLDERS, only those folders are laid and no plain file of resources/.
# With INSTALL, what is laid is installed in the same places below the
# program folder of the system install (cmake/Install.cmake).
function(vessaro_lay_resource_packages target)
  cmake_parse_arguments(PARSE_ARGV 1 lay "INSTALL" "" "FOLDERS")
  set(source_root ${PROJECT_SOURCE_DIR}/resources)
  set(outputs)
  file(GLOB folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${source_root}/*)
  foreach(folder ${folders})
    if(NOT IS_DIRECTORY ${folder})
      continue()
    endif()
    get_filename_component(folder_name ${folder} NAME)
    if(lay_FOLDERS AND NOT folder_name IN_LIST lay_FOLDERS)
      continue()
    endif()
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${folder}/*)
    foreach(entry ${entries})
      get_filename_component(entry_name ${entry} NAME)
      set(output ${CMAKE_CURRENT_BINARY_DIR}/${folder_name}/${entry_name})
      if(IS_DIRECTORY ${entry} AND entry_name MATCHES "\\.[qQ]4[xX]$")
        file(GLOB_RECURSE package_files RELATIVE ${entry} CONFIGURE_DEPENDS ${entry}/*)
        list(SORT package_files)
        set(package_paths ${package_files})
        list(TRANSFORM package_paths PREPEND ${entry}/)
        add_custom_command(OUTPUT ${output}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${folder_name}
          COMMAND ${CMAKE_COMMAND} -E rm -f ${output}
          COMMAND ${CMAKE_COMMAND} -E tar cf ${output} --format=zip ${package_files}
          WORKING_DIRECTORY ${entry}
          DEPENDS ${package_paths}
          COMMENT "Zipping resource package ${folder_name}/${entry_name}")
      elseif(IS_DIRECTORY ${entry})
        # A plain directory (templates and their images): every file below it.
        file(GLOB_RECURSE plain_files RELATIVE ${folder} CONFIGURE_DEPENDS ${entry}/*)
        foreach(plain_file ${plain_files})
          set(plain_output ${CMAKE_CURRENT_BINARY_DIR}/${folder_name}/${plain_file})
          get_filename_component(plain_dir ${plain_output} DIRECTORY)
          add_custom_command(OUTPUT ${plain_output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${plain_dir}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${folder}/${plain_file} ${plain_output}
            DEPENDS ${folder}/${plain_file})
          list(APPEND outputs ${plain_output})
        endforeach()
        continue()
      else()
        add_custom_command(OUTPUT ${output}
          COMMAND ${CMAKE_COMMAND} -E copy_if_different ${entry} ${output}
          DEPENDS ${entry})
      endif()
      list(APPEND outputs ${output})
    endforeach()
  endforeach()
  set(top_files)
  if(NOT lay_FOLDERS)
    file(GLOB top_files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${source_root}/*)
  endif()
  foreach(top_file ${top_files})
    get_filename_component(top_name ${top_file} NAME)
    if(top_name STREQUAL "README.md")
      continue()
    endif()
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${top_name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${top_file} ${CMAKE_CURRENT_BINARY_DIR}/${top_name}
      DEPENDS ${top_file})
    list(APPEND outputs ${CMAKE_CURRENT_BINARY_DIR}/${top_name})
  endforeach()
  add_custom_target(${target}-resource-packages ALL DEPENDS ${outputs})
  if(lay_INSTALL)
    foreach(output ${outputs})
      file(RELATIVE_PATH relative ${CMAKE_CURRENT_BINARY_DIR} ${output})
      get_filename_component(relative_dir ${relative} DIRECTORY)
      install(FILES ${output} DESTINATION ${VESSARO_INSTALL_PROGRAM_DIR}/${relative_dir} COMPONENT resources)
    endforeach()
  endif()
  add_dependencies(${target} ${target}-resource-packages)
endfunction()
