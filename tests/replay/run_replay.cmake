# Runs one replay script through the headless driver and compares its digests with the golden file.
#
#   cmake -DDRIVER=quillory-headless -DSCRIPT=name.script -DWORK_DIR=DIR [-DGOLDEN=golden.txt]
#         [-DREAL_CALENDARS="2026-03-01 10:00:00;2026-03-01 11:02:00"] -P run_replay.cmake
#
# The script's "# replay:" line gives the driver's --frames and --digest-frames. The calendar
# clock (and with it the random seed) and the time zone are fixed here, and the user folder
# DIR/name.user is made afresh, so a run depends on nothing but the program and the data set.
# The digest line goes to DIR/name.digest either way; without GOLDEN nothing is compared (the
# rewrite script's mode). With REAL_CALENDARS the script runs once with the machine's own
# calendar set to each of those times (faketime), and every run must give the same digests.
cmake_minimum_required(VERSION 3.25)

foreach(_var DRIVER SCRIPT WORK_DIR)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "run_replay.cmake needs -D${_var}=...")
  endif()
endforeach()

get_filename_component(_name "${SCRIPT}" NAME_WE)
file(STRINGS "${SCRIPT}" _header REGEX "^# replay:")
list(LENGTH _header _count)
if(NOT _count EQUAL 1)
  message(FATAL_ERROR "${SCRIPT}: needs one \"# replay: --frames N --digest-frames N,N...\" line")
endif()
string(REGEX REPLACE "^# replay:[ \t]*" "" _options "${_header}")
separate_arguments(_options UNIX_COMMAND "${_options}")
# The rest of the command line is this file's, so a script cannot unfix the clock or the folder.
set(_expect_option TRUE)
foreach(_word IN LISTS _options)
  if(_expect_option AND NOT _word MATCHES "^--(frames|digest-frames)$")
    message(FATAL_ERROR "${SCRIPT}: the replay line takes --frames and --digest-frames, not ${_word}")
  endif()
  if(_expect_option)
    set(_expect_option FALSE)
  else()
    set(_expect_option TRUE)
  endif()
endforeach()

set(_user "${WORK_DIR}/${_name}.user")
set(_raw "${WORK_DIR}/${_name}.raw")
set(_wrap "")
if(DEFINED REAL_CALENDARS)
  find_program(_faketime faketime)
  if(NOT _faketime)
    message(FATAL_ERROR "${_name}: setting the machine's calendar needs faketime (scripts/install-deps.sh)")
  endif()
  set(_calendars ${REAL_CALENDARS})
else()
  set(_calendars "machine")
endif()
set(_actual "")
foreach(_calendar IN LISTS _calendars)
  # The local time of the fixed calendar is the same wherever the check runs.
  set(_env TZ=UTC)
  if(DEFINED REAL_CALENDARS)
    set(_wrap "${_faketime}" "${_calendar}")
    # The sanitizers' runtime need not come first when faketime's library is preloaded.
    list(APPEND _env "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:verify_asan_link_order=0")
  endif()
  file(REMOVE_RECURSE "${_user}")
  file(REMOVE "${_raw}")
  file(MAKE_DIRECTORY "${_user}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env ${_env} ${_wrap}
            "${DRIVER}" ${_options} --script "${SCRIPT}" --user-dir "${_user}"
            --calendar 1700000000 --digest "${_raw}"
    RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _result EQUAL 0 OR NOT EXISTS "${_raw}")
    message(FATAL_ERROR "${_name}: the driver failed (${_result}) with the ${_calendar} calendar\n${_out}${_err}")
  endif()
  file(STRINGS "${_raw}" _digest)
  set(_run "${_name} ${_digest}")
  if(NOT _actual STREQUAL "" AND NOT _run STREQUAL _actual)
    message(FATAL_ERROR "${_name}: the machine's calendar moved the digests:\n"
                        "  ${_previous}: ${_actual}\n  ${_calendar}: ${_run}")
  endif()
  set(_actual "${_run}")
  set(_previous "${_calendar}")
endforeach()
file(WRITE "${WORK_DIR}/${_name}.digest" "${_actual}\n")
if(NOT DEFINED GOLDEN)
  return()
endif()

set(_expected "")
file(STRINGS "${GOLDEN}" _lines)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ ]+) " AND CMAKE_MATCH_1 STREQUAL _name)
    set(_expected "${_line}")
  endif()
endforeach()
set(_hint "If the change of behaviour is meant: scripts/update-replay-golden.sh (tests/replay/README.md).")
if(_expected STREQUAL "")
  message(FATAL_ERROR "${_name}: no line in ${GOLDEN}\n  got      ${_actual}\n${_hint}")
endif()
if(NOT _expected STREQUAL _actual)
  # Name the digests that moved, so the frame or the saved file that changed shows at once.
  string(REPLACE " " ";" _want "${_expected}")
  string(REPLACE " " ";" _got "${_actual}")
  set(_moved "")
  foreach(_word IN LISTS _got)
    if(NOT _word IN_LIST _want)
      string(REGEX REPLACE "=.*" "" _key "${_word}")
      string(APPEND _moved " ${_key}")
    endif()
  endforeach()
  foreach(_word IN LISTS _want)
    if(NOT _word MATCHES "=")
      continue()
    endif()
    string(REGEX REPLACE "=.*" "" _key "${_word}")
    if(NOT "${_actual} " MATCHES " ${_key}=")
      string(APPEND _moved " ${_key}(gone)")
    endif()
  endforeach()
  message(FATAL_ERROR "${_name}: the digests differ from ${GOLDEN}:${_moved}\n"
                      "  expected ${_expected}\n  got      ${_actual}\n"
                      "The run's user folder is kept in ${_user}.\n${_hint}")
endif()
message(STATUS "${_name}: ${_actual}")
