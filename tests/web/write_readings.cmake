# cmake -DPROGRAM=program[;argument] -DOUTPUT=file -P write_readings.cmake:
# the program's readings into the file (see web_readings.cpp).
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${PROGRAM} OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
