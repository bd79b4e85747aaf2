# kestran_install_program(<target> [MAN_PAGE <file>] [BASH_COMPLETION <file>]
#                         [ZSH_COMPLETION <file>] [FISH_COMPLETION <file>] [DEPLOY_QT])
#
# Installs one of the project's programs the way the platform expects:
#  - the executable into bin/ (a macOS bundle into the install root);
#  - on Linux, its manual page (compressed, into man<section>/) and its bash,
#    zsh and fish completions (named as each shell looks them up);
#  - with DEPLOY_QT, on Windows and macOS, Qt's libraries and plugins beside it
#    (Qt's deployment script), so that the installed folder runs without Qt.
# Every program that goes into the Debian package is installed through this.

# Qt's deployment runs the target platform's own tools (windeployqt,
# macdeployqt); a cross build turns it on only where those run.
if((WIN32 OR APPLE) AND NOT CMAKE_CROSSCOMPILING)
  set(deploy_by_default ON)
else()
  set(deploy_by_default OFF)
endif()
option(KESTRAN_DEPLOY_QT "Copy Qt's libraries and plugins beside the installed programs (Windows, macOS)"
  ${deploy_by_default})

# Compresses <file> the Debian way (gzip -9n: no name, no time stamp) into
# <destination> at build time, under a target named <name>.
function(kestran_gzip name file destination)
  get_filename_component(file_name "${file}" NAME)
  set(copy "${CMAKE_CURRENT_BINARY_DIR}/gzip/${file_name}")
  add_custom_command(OUTPUT "${destination}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/gzip"
    COMMAND "${CMAKE_COMMAND}" -E copy "${file}" "${copy}"
    COMMAND gzip -9 -n -f "${copy}"
    COMMAND "${CMAKE_COMMAND}" -E rename "${copy}.gz" "${destination}"
    DEPENDS "${file}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${destination}")
endfunction()

function(kestran_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DEPLOY_QT" "MAN_PAGE;BASH_COMPLETION;ZSH_COMPLETION;FISH_COMPLETION" "")
  install(TARGETS ${target}
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    BUNDLE DESTINATION .)

  if(UNIX AND NOT APPLE)
    # An install that strips (CPack's, or `cmake --install --strip`) also
    # drops the compiler's notes that no one runs (.comment, .note), as
    # Debian's own packages are stripped.
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
    if(arg_MAN_PAGE)
      get_filename_component(page "${arg_MAN_PAGE}" NAME)
      string(REGEX MATCH "[1-9]$" section "${page}")
      set(compressed "${CMAKE_CURRENT_BINARY_DIR}/${page}.gz")
      kestran_gzip(${target}_man_page "${arg_MAN_PAGE}" "${compressed}")
      install(FILES "${compressed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
    endif()
    if(arg_BASH_COMPLETION)
      install(FILES "${arg_BASH_COMPLETION}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME ${target})
    endif()
    if(arg_ZSH_COMPLETION)
      # Debian's zsh looks in vendor-completions for what packages install
      # under /usr, and in site-functions under /usr/local.
      if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
        set(zsh_folder "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions")
      else()
        set(zsh_folder "${CMAKE_INSTALL_DATADIR}/zsh/site-functions")
      endif()
      install(FILES "${arg_ZSH_COMPLETION}" DESTINATION "${zsh_folder}" RENAME _${target})
    endif()
    if(arg_FISH_COMPLETION)
      install(FILES "${arg_FISH_COMPLETION}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d" RENAME ${target}.fish)
    endif()
  endif()

  if(arg_DEPLOY_QT AND KESTRAN_DEPLOY_QT)
    # Qt 6.4's form; later versions also take OUTPUT_SCRIPT.
    qt_generate_deploy_app_script(TARGET ${target} FILENAME_VARIABLE deploy_script
      NO_UNSUPPORTED_PLATFORM_ERROR)
    install(SCRIPT "${deploy_script}")
  endif()
endfunction()
