# Runs one scenario file through the real program and checks what its comment lines declare:
#   # expect-exit: N         the exit code (default 0)
#   # expect-output: TEXT    a whole line the run must print, on stdout or stderr; a leading
#                            "FILE:" stands for the scenario's path as given to the program
#   # content: DIR           the content folder, relative to tests/ (default: the game's own)
#   # args: OPTIONS          more command-line options, split at spaces
# Called as cmake -DOUTPOST=program -DSCENARIO=file -DDATA_DIR=dir -P RunScenario.cmake.
# The header is read with string(FIND), not as CMake lists, so lines may hold ; [ and ].
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
file(READ "${SCENARIO}" text)
string(REPLACE "\r" "" text "${text}")
set(text "\n${text}\n")

# Sets `out` to the value of the first "# KEY: value" line after `from`, `next` to where the
# search goes on; `next` is -1 when there is none.
function(header_value key from)
  string(SUBSTRING "${text}" ${from} -1 rest)
  string(FIND "${rest}" "\n# ${key}:" at)
  if(at EQUAL -1)
    set(next -1 PARENT_SCOPE)
    return()
  endif()
  string(LENGTH "\n# ${key}:" skip)
  math(EXPR begin "${at} + ${skip}")
  string(SUBSTRING "${rest}" ${begin} -1 rest)
  string(FIND "${rest}" "\n" end)
  string(SUBSTRING "${rest}" 0 ${end} value)
  # One space after the colon belongs to the syntax; the rest of the line is the value.
  if(value MATCHES "^ ")
    string(SUBSTRING "${value}" 1 -1 value)
  endif()
  set(out "${value}" PARENT_SCOPE)
  math(EXPR n "${from} + ${begin} + ${end}")
  set(next ${n} PARENT_SCOPE)
endfunction()

set(expected_exit 0)
header_value(expect-exit 0)
if(NOT next EQUAL -1)
  string(STRIP "${out}" expected_exit)
endif()
set(options "")
header_value(content 0)
if(NOT next EQUAL -1)
  list(APPEND options --content "${CMAKE_CURRENT_LIST_DIR}/${out}")
endif()
header_value(args 0)
if(NOT next EQUAL -1)
  separate_arguments(more UNIX_COMMAND "${out}")
  list(APPEND options ${more})
endif()

execute_process(
  COMMAND "${OUTPOST}" --headless --scenario "${SCENARIO}" --data-dir "${DATA_DIR}" ${options}
  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
set(printed "\n${stdout}\n${stderr}\n")
string(REPLACE "\r" "" printed "${printed}")

set(problems "")
if(NOT "${rc}" STREQUAL "${expected_exit}")
  string(APPEND problems "exit code ${rc}, expected ${expected_exit}\n")
endif()
set(from 0)
while(TRUE)
  header_value(expect-output ${from})
  if(next EQUAL -1)
    break()
  endif()
  set(from ${next})
  set(line "${out}")
  if(line MATCHES "^FILE:")
    string(SUBSTRING "${line}" 4 -1 tail)
    set(line "${SCENARIO}${tail}")
  endif()
  string(FIND "${printed}" "\n${line}\n" found)
  if(found EQUAL -1)
    string(APPEND problems "no output line: ${line}\n")
  endif()
endwhile()

if(problems)
  message(FATAL_ERROR "${problems}--- stdout ---\n${stdout}--- stderr ---\n${stderr}")
endif()
