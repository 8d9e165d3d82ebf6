# Checks the user guide: each bundle's copy is the document the build wrote, the text
# holds every section's heading, and the window's picture is in it when there is one.

set(headings
    "Introduction"
    "Signal flow"
    "Latency"
    "The window"
    "Band controls"
    "Band buttons"
    "Meters"
    "Crossover"
    "Gain transfer display"
    "Output section"
    "A/B compare and copy"
    "Settings menu"
    "Presets"
    "The settings file")

if(NOT EXISTS "${BUILT_DOCUMENT}")
    message(FATAL_ERROR "the build did not write ${BUILT_DOCUMENT}")
endif()

foreach(copy IN LISTS BUNDLED_COPIES)
    if(NOT EXISTS "${copy}")
        message(FATAL_ERROR "missing from its bundle: ${copy}")
    endif()
    file(SHA256 "${copy}" copy_hash)
    file(SHA256 "${BUILT_DOCUMENT}" built_hash)
    if(NOT copy_hash STREQUAL built_hash)
        message(FATAL_ERROR "${copy} is not the document the build wrote")
    endif()
endforeach()

execute_process(COMMAND "${PDFTOTEXT}" -layout "${BUILT_DOCUMENT}" -
    OUTPUT_VARIABLE text RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "pdftotext could not read ${BUILT_DOCUMENT}")
endif()

# A heading stands on a line of its own; the table of contents lists it followed by dots.
string(REPLACE "\n" ";" lines "${text}")
foreach(heading IN LISTS headings)
    set(found_in_body OFF)
    set(found_in_contents OFF)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" stripped)
        if(stripped STREQUAL heading)
            set(found_in_body ON)
        elseif(stripped MATCHES "^${heading} ?\\.\\.\\.")
            set(found_in_contents ON)
        endif()
    endforeach()
    if(NOT found_in_body)
        message(FATAL_ERROR "no heading \"${heading}\" in the user guide")
    endif()
    if(NOT found_in_contents)
        message(FATAL_ERROR "\"${heading}\" is not in the table of contents")
    endif()
endforeach()

execute_process(COMMAND "${PDFIMAGES}" -list "${BUILT_DOCUMENT}" OUTPUT_VARIABLE images)
string(REGEX MATCHALL "\n +[0-9]+ +[0-9]+ +image" image_rows "${images}")
list(LENGTH image_rows image_count)
if(EXPECT_PICTURE AND image_count EQUAL 0)
    message(FATAL_ERROR "docs/editor.png exists, but the user guide shows no picture")
endif()
if(NOT EXPECT_PICTURE AND NOT image_count EQUAL 0)
    message(FATAL_ERROR "the user guide holds a picture although docs/editor.png does not exist")
endif()

list(LENGTH BUNDLED_COPIES copies)
list(LENGTH headings heading_count)
message(STATUS "${copies} bundled copies, ${heading_count} headings, ${image_count} pictures")
