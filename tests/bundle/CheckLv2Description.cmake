# Checks what a host learns from the LV2 bundle's description: it loads without a Turtle
# error, names the plug-in and its compressor class, and gives the author no e-mail. An
# empty foaf:mbox <> resolves to the description file's own address, which hosts then
# show as the author's e-mail.

get_filename_component(bundle_parent "${BUNDLE}" DIRECTORY)
# Only the built bundle and LV2's core bundle: a copy installed in ~/.lv2 stays out.
set(ENV{LV2_PATH} "${bundle_parent}:${CORE_FOLDER}")
execute_process(COMMAND "${LV2INFO}" "${PLUGIN_URI}"
    OUTPUT_VARIABLE info ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lv2info does not find ${PLUGIN_URI} in ${bundle_parent}:\n${errors}")
endif()

# lilv reports a Turtle error on standard error and goes on with what it read before it.
string(FIND "${errors}" "${bundle_parent}" error_about_bundle)
if(NOT error_about_bundle EQUAL -1)
    message(FATAL_ERROR "the bundle's description does not load cleanly:\n${errors}")
endif()

set(expected_lines
    "Name: +${PLUGIN_NAME}"
    "Class: +Compressor Plugin"
    "Author: +[^\n]+")
foreach(expected IN LISTS expected_lines)
    if(NOT info MATCHES "\n[ \t]*${expected}\n")
        message(FATAL_ERROR "lv2info shows no line \"${expected}\":\n${info}")
    endif()
endforeach()

# lv2info prints an Author Email line only when the description has an address; a
# mailto: or file: address on any of the author's lines is one as well.
string(REGEX MATCHALL "\n[ \t]*Author[^\n]*" author_lines "${info}")
foreach(line IN LISTS author_lines)
    if(line MATCHES "Email|mailto:|file:")
        string(STRIP "${line}" line)
        message(FATAL_ERROR "the description gives the author an e-mail address: ${line}")
    endif()
endforeach()
