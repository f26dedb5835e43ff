cmake_minimum_required(VERSION 3.25)
# plotwise-render end to end: an example becomes a PNG of the asked size; a missing file and a bad
# column fail with a message and a non-zero exit code.
set(out "${WORK_DIR}/render-check.png")
file(REMOVE "${out}")
execute_process(COMMAND "${RENDER}" --file "${EXAMPLE}" --first-row 3 --x 1 --y 2 --y 3
                        --size 640x420 --title "Teplota" -o "${out}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "render failed (${rc}): ${err}")
endif()
file(READ "${out}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 magic)
string(SUBSTRING "${header}" 32 8 w)
string(SUBSTRING "${header}" 40 8 h)
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL 640 OR NOT h EQUAL 420)
    message(FATAL_ERROR "not a 640x420 PNG: ${magic} ${w}x${h}")
endif()
foreach(kind pdf svg jpg emf wmf)
    execute_process(COMMAND "${RENDER}" --file "${EXAMPLE}" --first-row 3 --x 1 --y 2
                            -o "${WORK_DIR}/render-check.${kind}" RESULT_VARIABLE rc)
    file(SIZE "${WORK_DIR}/render-check.${kind}" bytes)
    if(NOT rc EQUAL 0 OR bytes LESS 100)
        message(FATAL_ERROR "no ${kind} picture (${rc}, ${bytes} bytes)")
    endif()
endforeach()
execute_process(COMMAND "${RENDER}" --file "${WORK_DIR}/missing.txt" --y 2 -o "${out}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "cannot read the data file")
    message(FATAL_ERROR "a missing file was not refused: ${rc} ${err}")
endif()
execute_process(COMMAND "${RENDER}" --file "${EXAMPLE}" --y abc -o "${out}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "'abc' is not a valid integer value")
    message(FATAL_ERROR "a bad column was not refused: ${rc} ${err}")
endif()
# Rows below 0 are refused before anything is read (no row arithmetic beyond the int range).
execute_process(COMMAND "${RENDER}" --file "${EXAMPLE}" --first-row -2 --last-row 2147483647
                        --x 1 --y 2 -o "${out}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "rows are counted from 1")
    message(FATAL_ERROR "a negative first row was not refused: ${rc} ${err}")
endif()
# A column beyond the last one a line can give is refused by its number.
execute_process(COMMAND "${RENDER}" --file "${EXAMPLE}" --first-row 3 --x 1 --y 9999 -o "${out}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "column 9999: at most 255 columns")
    message(FATAL_ERROR "a column beyond 255 was not refused: ${rc} ${err}")
endif()
# A curve without points says why, naming the first field that did not convert.
file(WRITE "${WORK_DIR}/render-dates.csv" "Date,Open\n19-Sep-03,25.1\n18-Sep-03,24.9\n")
execute_process(COMMAND "${RENDER}" --file "${WORK_DIR}/render-dates.csv" --x 1 --y 2 -o "${out}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "Y1 \\(column 2\\): the value '19-Sep-03' in the X column 1")
    message(FATAL_ERROR "an empty curve did not say why: ${rc} ${err}")
endif()
