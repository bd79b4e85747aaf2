# Writes the manual page of kestran-params with help2man from the program's
# own --help and --version, adding each command's --help as a section.
# Called at build time: cmake -DPROGRAM=... -DHELP2MAN=... -DINCLUDE=... -DOUTPUT=... -P man_page.cmake
file(READ "${INCLUDE}" include_text)
set(commands_text "[COMMANDS]\n")
foreach(command profile write show eject)
  execute_process(COMMAND "${PROGRAM}" ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${command} --help failed")
  endif()
  # Plain text in roff: backslashes escaped, no line taken for a request.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND commands_text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
get_filename_component(work_dir "${OUTPUT}" DIRECTORY)
file(WRITE "${work_dir}/kestran-params-man.h2m" "${commands_text}\n${include_text}")
execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1
          "--name=write, check and show the KESTRAN modulator's parameter files"
          "--include=${work_dir}/kestran-params-man.h2m" "--output=${OUTPUT}" "${PROGRAM}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${PROGRAM}")
endif()
