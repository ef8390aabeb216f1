# The interface version the runtime and its modules check: a digest of the port headers
# (src/platform/*.h, ModuleEntry.h among them), so that any change to a port,
# ModuleSettings or ModuleEntry gives another version without anyone raising a number,
# and a module built before the change is refused.
#
# velmora_module_interface_version(FOLDER OUTPUT): OUTPUT becomes the version as eight
# hex digits. Run as a script (cmake -DFOLDER=... -P ModuleInterface.cmake) it prints it.
function(velmora_module_interface_version folder output)
    file(GLOB headers "${folder}/*.h")
    list(SORT headers)
    set(text "")
    foreach(header IN LISTS headers)
        get_filename_component(name "${header}" NAME)
        file(READ "${header}" content)
        string(APPEND text "${name}\n${content}\n")
    endforeach()
    string(SHA256 digest "${text}")
    string(SUBSTRING "${digest}" 0 8 version)
    set(${output} "${version}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    velmora_module_interface_version("${FOLDER}" version)
    message("${version}")
endif()
