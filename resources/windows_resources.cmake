# kestran_windows_resources(<target> DESCRIPTION <text> ASSEMBLY <name>): the
# icon, the manifest and the version record of a Windows program, from the
# one template the editor and kestran-params share, so that both carry the
# same product name, version and copyright, each with its own file name and
# description.
function(kestran_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;ASSEMBLY" "")
  if(NOT WIN32)
    return()
  endif()
  set(KESTRAN_RESOURCE_NAME "${target}")
  set(KESTRAN_RESOURCE_DESCRIPTION "${arg_DESCRIPTION}")
  set(KESTRAN_RESOURCE_ASSEMBLY "${arg_ASSEMBLY}")
  set(KESTRAN_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
  configure_file("${KESTRAN_ROOT}/resources/kestran.manifest.in" "${KESTRAN_MANIFEST}" @ONLY)
  configure_file("${KESTRAN_ROOT}/resources/kestran.rc.in" "${target}.rc" @ONLY)
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  if(MSVC)
    # The manifest comes from the .rc; the linker must not add its own.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
