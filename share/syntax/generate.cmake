# Writes the editor files from their templates and the word list that velmora-words prints.
# cmake -DWORDS=FILE -DSOURCE=DIR -DOUTPUT=DIR -P generate.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../read-words.cmake)
foreach(kind commands functions)
    list(SORT ${kind})
endforeach()

function(join_words output prefix separator suffix)
    set(text)
    set(first TRUE)
    foreach(word ${ARGN})
        if(first)
            set(text "${prefix}${word}${suffix}")
            set(first FALSE)
        else()
            set(text "${text}${separator}${prefix}${word}${suffix}")
        endif()
    endforeach()
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

join_words(KATE_COMMANDS "      <item>" "\n" "</item>" ${commands})
join_words(KATE_FUNCTIONS "      <item>" "\n" "</item>" ${functions})
join_words(VIM_COMMANDS "syn keyword velmoraCommand contained " "\n" "" ${commands})
join_words(VIM_FUNCTIONS "syn keyword velmoraFunction contained " "\n" "" ${functions})
# Regular expressions try alternatives in order: with the words sorted longest first, RUNH
# is not read as RUN, nor CLEARSEL as CLEAR.
function(longest_first output)
    set(sorted)
    foreach(length RANGE 20 1 -1)
        foreach(word ${ARGN})
            string(LENGTH ${word} word_length)
            if(word_length EQUAL length)
                list(APPEND sorted ${word})
            endif()
        endforeach()
    endforeach()
    join_words(alternatives "" "|" "" ${sorted})
    set(${output} "${alternatives}" PARENT_SCOPE)
endfunction()
longest_first(TEXTMATE_COMMANDS ${commands})
longest_first(TEXTMATE_FUNCTIONS ${functions})

# Sub-commands: a word of the command's own table in the argument that holds it, followed
# by a comma or the line's end (a blank after it makes another word, which the table lacks).
# What comes before the word: the blanks after the command word, then for a later argument
# the arguments before it.
list(SORT sub_commands)
set(KATE_SUBCOMMAND_RULES)
set(KATE_SUBCOMMAND_CONTEXTS)
set(VIM_SUBCOMMANDS)
set(TEXTMATE_SUBCOMMANDS)
foreach(command ${sub_commands})
    list(SORT sub_${command})
    longest_first(alternatives ${sub_${command}})
    math(EXPR skipped "${argument_${command}} - 1")
    string(TOLOWER ${command} lower)

    # Kate: the command word leads into a context per argument before the word.
    string(APPEND KATE_SUBCOMMAND_RULES
        "        <RegExpr attribute=\"Command\" context=\"${command} argument 1\" String=\"${command}(?=\\s)\" insensitive=\"true\" firstNonSpace=\"true\"/>\n")
    set(skipped_arguments)
    if(skipped GREATER 0)
        foreach(index RANGE 1 ${skipped})
            list(APPEND skipped_arguments ${index})
        endforeach()
    endif()
    foreach(index ${skipped_arguments})
        math(EXPR next "${index} + 1")
        string(APPEND KATE_SUBCOMMAND_CONTEXTS
            "      <context name=\"${command} argument ${index}\" attribute=\"Normal Text\" lineEndContext=\"#pop\">\n"
            "        <DetectChar attribute=\"Normal Text\" context=\"#pop!${command} argument ${next}\" char=\",\"/>\n"
            "        <IncludeRules context=\"Arguments\"/>\n"
            "      </context>\n")
    endforeach()
    string(APPEND KATE_SUBCOMMAND_CONTEXTS
        "      <context name=\"${command} argument ${argument_${command}}\" attribute=\"Normal Text\" lineEndContext=\"#pop\" fallthrough=\"true\" fallthroughContext=\"#pop!Arguments\">\n"
        "        <DetectSpaces attribute=\"Normal Text\" context=\"#stay\"/>\n"
        "        <RegExpr attribute=\"Sub-command\" context=\"#pop!Arguments\" String=\"(${alternatives})(?=,|$)\" insensitive=\"true\"/>\n"
        "      </context>\n")

    # Vim: the words are keywords inside a match that a look behind places.
    set(vim_before "^\\s*${lower}\\s\\+")
    set(textmate_before "")
    foreach(index ${skipped_arguments})
        string(APPEND vim_before "[^,]*,\\s*")
        string(APPEND textmate_before "[^,]*,\\\\s*")
    endforeach()
    join_words(vim_words "" " " "" ${sub_${command}})
    string(APPEND VIM_SUBCOMMANDS
        "syn match velmoraSubCommandWord \"\\%(${vim_before}\\)\\@<=\\a\\+\\%(,\\|$\\)\\@=\" contains=velmoraSub_${command}\n"
        "syn keyword velmoraSub_${command} contained ${vim_words}\n"
        "hi def link velmoraSub_${command} velmoraSubCommand\n")

    # TextMate: one pattern per command; the arguments before the word keep their colours.
    if(TEXTMATE_SUBCOMMANDS)
        string(APPEND TEXTMATE_SUBCOMMANDS ",\n")
    endif()
    string(APPEND TEXTMATE_SUBCOMMANDS
        "        {\n"
        "          \"match\": \"(?i)^\\\\s*(${command})\\\\s+(${textmate_before})(${alternatives})(?=,|$)\",\n"
        "          \"captures\": {\n"
        "            \"1\": { \"name\": \"keyword.other.command.velmora\" },\n"
        "            \"2\": { \"patterns\": [{ \"include\": \"#arguments\" }] },\n"
        "            \"3\": { \"name\": \"keyword.other.subcommand.velmora\" }\n"
        "          }\n"
        "        }")
endforeach()

configure_file(${SOURCE}/velmora.xml.in ${OUTPUT}/velmora.xml @ONLY)
configure_file(${SOURCE}/velmora.vim.in ${OUTPUT}/velmora.vim @ONLY)
configure_file(${SOURCE}/velmora.tmLanguage.json.in ${OUTPUT}/velmora.tmLanguage.json @ONLY)
