# Checks the user guide: each bundle's copy is the document the build wrote, the text
# holds every section's heading, names controls as the window shows them, and the
# window's picture is in it, on the page where its chapter starts, when there is one.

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

# Wordings that users were misled by, and what the guide says instead. The window never
# shows "Output" on the monitor button, a double-click sets the Link knob to Linked, and
# "Save as Default" does not reach the standalone program, which reopens its last session.
set(required_phrases
    "Monitor LR (monitor button)"
    "Double-click: Linked"
    "reopens with its last session")
set(forbidden_phrases
    "Output (monitor)"
    "starting value")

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

# Phrases are looked for in reading order with every line break and run of blanks made
# one blank; a line that ends in a hyphen continues the same word.
execute_process(COMMAND "${PDFTOTEXT}" "${BUILT_DOCUMENT}" -
    OUTPUT_VARIABLE flowing_text RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "pdftotext could not read ${BUILT_DOCUMENT}")
endif()
string(ASCII 12 form_feed)
string(REGEX REPLACE "-\n" "-" flowing_text "${flowing_text}")
string(REGEX REPLACE "[ \t\r\n${form_feed}]+" " " flowing_text "${flowing_text}")
foreach(phrase IN LISTS required_phrases)
    string(FIND "${flowing_text}" "${phrase}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the user guide does not say \"${phrase}\"")
    endif()
endforeach()
foreach(phrase IN LISTS forbidden_phrases)
    string(FIND "${flowing_text}" "${phrase}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the user guide still says \"${phrase}\"")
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

# pdftotext ends every page with a form feed. A picture that does not fit below the
# chapter's first paragraph is pushed to the next page and leaves that one half empty.
if(EXPECT_PICTURE)
    set(rest "${text}")
    set(page_number 0)
    set(chapter_page 0)
    while(chapter_page EQUAL 0 AND NOT rest STREQUAL "")
        math(EXPR page_number "${page_number} + 1")
        string(FIND "${rest}" "${form_feed}" page_end)
        if(page_end EQUAL -1)
            set(page "${rest}")
            set(rest "")
        else()
            string(SUBSTRING "${rest}" 0 ${page_end} page)
            math(EXPR next_page "${page_end} + 1")
            string(SUBSTRING "${rest}" ${next_page} -1 rest)
        endif()
        if(page MATCHES "(^|\n) *The window *(\n|$)")
            set(chapter_page ${page_number})
        endif()
    endwhile()
    list(GET image_rows 0 first_image)
    string(REGEX REPLACE "^\n +([0-9]+) .*" "\\1" picture_page "${first_image}")
    if(NOT picture_page EQUAL chapter_page)
        message(FATAL_ERROR "the window's picture is on page ${picture_page}, "
            "not on page ${chapter_page} where the chapter \"The window\" starts")
    endif()
endif()

list(LENGTH BUNDLED_COPIES copies)
list(LENGTH headings heading_count)
message(STATUS "${copies} bundled copies, ${heading_count} headings, ${image_count} pictures")
