# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when PROGRAM names any of the libraries in FORBIDDEN (name beginnings,
# separated by commas) among those the system loads with it at start.
string(REPLACE "," ";" FORBIDDEN "${FORBIDDEN}")
execute_process(COMMAND ${READELF} --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${READELF} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[A-Za-z0-9_.+-]*\\]" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${PROGRAM} names no libraries at all: not a dynamic program?")
endif()
foreach(name ${FORBIDDEN})
  foreach(line ${needed})
    if(line MATCHES "\\[${name}")
      message(FATAL_ERROR "${PROGRAM} loads ${line} at start")
    endif()
  endforeach()
endforeach()
