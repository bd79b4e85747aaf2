# The core, and the platform pieces it builds on, are plain C++: they compile
# with none of Qt's include folders or definitions, so a Qt header that finds
# its way into them fails to compile rather than passing unseen. A Qt target
# linked with its usage requirements (PUBLIC Qt6::Core on something the core
# links, say) would hand them Qt's folders without a word;
# kestran_keep_plain() makes that fail the build.
#
# kestran_keep_plain(TARGET...): before any object of each TARGET is
# compiled, its compile view (include folders, definitions and options, as
# its link libraries hand them on) is read for one of Qt's include folders
# (those of Qt6::Core, which every Qt module includes, or a folder inside
# them), a QT_ definition, or an option that names either; one found fails
# the build and names it.
set(KESTRAN_PLAIN_CHECK_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/check_plain_layer.cmake")

function(kestran_keep_plain)
  foreach(target IN LISTS ARGN)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/plain_layers")
    set(view "${folder}/${target}-$<CONFIG>.cmake")
    set(stamp "${folder}/${target}-$<CONFIG>.checked")
    file(GENERATE OUTPUT "${view}" CONTENT "set(target [==[${target}]==])
set(includes [==[$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>]==])
set(definitions [==[$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>]==])
set(options [==[$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>]==])
set(qt_includes [==[$<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>]==])
")
    add_custom_command(OUTPUT "${stamp}"
      COMMAND "${CMAKE_COMMAND}" "-DVIEW=${view}" "-DSTAMP=${stamp}" -P "${KESTRAN_PLAIN_CHECK_SCRIPT}"
      DEPENDS "${view}" "${KESTRAN_PLAIN_CHECK_SCRIPT}"
      COMMENT "Checking that ${target} compiles without Qt"
      VERBATIM)
    add_custom_target(${target}_without_qt DEPENDS "${stamp}")
    add_dependencies(${target} ${target}_without_qt)
    # Qt's automatic moc, uic and rcc (qt_standard_project_setup) have nothing
    # to do in plain C++.
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endforeach()
endfunction()
