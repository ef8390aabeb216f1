# Writes the language's manual page from its template and the word list that velmora-words
# prints: every command of the runtime's table must have its entry in the template
# (@COMMAND WORD@) and every function its mention (@FUNCTION NAME@), or the build stops;
# the sub-command words (@WORDS COMMAND@) and the error codes (@ERRORS@) are the tables'.
# cmake -DWORDS=FILE -DTEMPLATE=FILE -DOUTPUT=FILE -P generate-script-page.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../read-words.cmake)
file(READ ${TEMPLATE} page)
foreach(command ${sub_commands})
    list(TRANSFORM sub_${command} REPLACE "^(.+)$" "*\\1*" OUTPUT_VARIABLE emphasised)
    list(JOIN emphasised ", " words_${command})
endforeach()
set(errors)
foreach(code ${error_codes})
    # The code right-aligned in a column of three, then its meaning.
    set(column "  ${code}")
    string(LENGTH "${column}" length)
    math(EXPR start "${length} - 3")
    string(SUBSTRING "${column}" ${start} 3 column)
    string(APPEND errors "${column}  ${error_${code}}\n")
endforeach()

# replace_marker(MARKER TEXT WHAT): MARKER must stand in the page exactly once.
function(replace_marker marker text what)
    string(FIND "${page}" "${marker}" first)
    string(FIND "${page}" "${marker}" last REVERSE)
    if(first EQUAL -1)
        message(FATAL_ERROR "velmora-script(5) does not describe ${what} (no ${marker} in ${TEMPLATE})")
    endif()
    if(NOT first EQUAL last)
        message(FATAL_ERROR "velmora-script(5) names ${marker} more than once")
    endif()
    string(REPLACE "${marker}" "${text}" page "${page}")
    set(page "${page}" PARENT_SCOPE)
endfunction()

foreach(command ${commands})
    replace_marker("@COMMAND ${command}@" "*${command}*" "the command ${command}")
    if(DEFINED words_${command})
        replace_marker("@WORDS ${command}@" "Words: ${words_${command}}." "the words of ${command}")
    endif()
endforeach()
foreach(function ${functions})
    replace_marker("@FUNCTION ${function}@" "*@${function}*" "the function @${function}")
endforeach()
replace_marker("@ERRORS@\n" "${errors}" "the error codes")
# Whatever marker is left names a word the tables do not have.
if(page MATCHES "@(COMMAND|WORDS|FUNCTION) [A-Z]+@")
    message(FATAL_ERROR "velmora-script(5) describes ${CMAKE_MATCH_0}, which the runtime's tables do not have")
endif()
file(WRITE ${OUTPUT} "${page}")
