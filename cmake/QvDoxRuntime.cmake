# Windows programs and the DLL carry their own C and C++ run time (libgcc, libstdc++, winpthread),
# so that a host needs nothing beside the DLL and the DLL imports system DLLs only.
function(qv_dox_static_runtime target)
  if(MINGW)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# A caller's objects refer to a stdcall function by its decorated name (QV_Import@24), which the
# import library must map to the DLL's undecorated export. The linker's own import library keeps
# only the undecorated name, so this one is made by dlltool from the .def file, with every
# "NAME = NAME@n" entry turned into "NAME@n" and the suffix killed in the exported name.
function(qv_dox_stdcall_import_library target def_file)
  file(READ "${def_file}" def_text)
  string(REGEX REPLACE "[A-Za-z_][A-Za-z0-9_]*[ \t]*=[ \t]*([A-Za-z_][A-Za-z0-9_]*@[0-9]+)" "\\1" def_text "${def_text}")
  set(import_def "${CMAKE_CURRENT_BINARY_DIR}/${target}_import.def")
  file(WRITE "${import_def}" "${def_text}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_DLLTOOL}" --def "${import_def}" --dllname "$<TARGET_FILE_NAME:${target}>" --kill-at
      --output-lib "$<TARGET_LINKER_FILE:${target}>"
    VERBATIM)
endfunction()
