# The user guide: Markdown in docs/manual/, turned into Velmora_Multiband_Compressor.pdf
# by pandoc with weasyprint (scripts/install-deps.sh installs both), and copied into every
# format's bundle, where the Settings menu's "Help" finds it beside the running binary:
# VST3 Contents/Resources/, the LV2 bundle's folder, beside the standalone executable.

find_program(VELMORA_PANDOC pandoc REQUIRED)
find_program(VELMORA_WEASYPRINT weasyprint REQUIRED)

set(VELMORA_HELP_DOCUMENT_NAME "Velmora_Multiband_Compressor.pdf")
set(VELMORA_HELP_DOCUMENT "${CMAKE_BINARY_DIR}/docs/${VELMORA_HELP_DOCUMENT_NAME}")
set(manual_dir "${PROJECT_SOURCE_DIR}/docs/manual")
set(manual_build_dir "${CMAKE_BINARY_DIR}/docs")

set(VELMORA_FONT_DIR "${PROJECT_SOURCE_DIR}/resources/fonts")
configure_file("${manual_dir}/manual.css.in" "${manual_build_dir}/manual.css" @ONLY)

# The window's picture is taken when docs/editor.png is there. Adding it changes the
# folder, which makes CMake configure again and so take it up.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/docs")
set(editor_picture "${PROJECT_SOURCE_DIR}/docs/editor.png")
set(picture_fragment "${manual_build_dir}/window-picture.md")
# At three quarters of the text width the picture fits below the chapter's first paragraph;
# at full width it would be pushed to the next page and leave this one half empty.
if(EXISTS "${editor_picture}")
    file(WRITE "${picture_fragment}"
        "![The window at its default size of 780 x 562 pixels](${editor_picture}){width=75%}\n")
    set(picture_inputs "${picture_fragment}")
else()
    message(STATUS "docs/editor.png not there yet: the user guide is built without the window's picture")
    file(REMOVE "${picture_fragment}")
    set(picture_inputs)
    set(editor_picture)
endif()

set(manual_inputs
    "${manual_dir}/01-introduction.md"
    "${manual_dir}/02-signal-flow.md"
    "${manual_dir}/03-window.md"
    ${picture_inputs}
    "${manual_dir}/04-window-parts.md"
    "${manual_dir}/05-compare.md"
    "${manual_dir}/06-settings-menu.md"
    "${manual_dir}/07-presets.md"
    "${manual_dir}/08-settings-file.md")

add_custom_command(OUTPUT "${VELMORA_HELP_DOCUMENT}"
    COMMAND "${VELMORA_PANDOC}" --from markdown --standalone --toc --toc-depth=2
            --metadata "title=Velmora Multiband Compressor"
            --metadata "subtitle=User Guide, version ${PROJECT_VERSION}"
            --metadata "lang=en"
            --css "${manual_build_dir}/manual.css"
            --pdf-engine "${VELMORA_WEASYPRINT}"
            --output "${VELMORA_HELP_DOCUMENT}"
            ${manual_inputs}
    DEPENDS ${manual_inputs} ${editor_picture} "${manual_dir}/manual.css.in"
    COMMENT "Writing the user guide ${VELMORA_HELP_DOCUMENT_NAME}"
    VERBATIM)
add_custom_target(velmora_help_document ALL DEPENDS "${VELMORA_HELP_DOCUMENT}")

# Where each format's bundle keeps the guide, relative to the folder of its binary. The
# copy is a step of its own, run on every build, rather than a post-build step of the
# format's target, so that a changed guide reaches the bundles without a new link.
set(VELMORA_HELP_DOCUMENT_PLACES
    "VST3=../Resources"
    "LV2=."
    "Standalone=.")
foreach(entry IN LISTS VELMORA_HELP_DOCUMENT_PLACES)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 format)
    list(GET pair 1 relative)
    set(format_target ${VELMORA_PLUGIN_TARGET}_${format})
    set(bundle_folder "$<TARGET_FILE_DIR:${format_target}>/${relative}")
    add_custom_target(velmora_help_document_${format} ALL
        COMMAND ${CMAKE_COMMAND} -E make_directory "${bundle_folder}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${VELMORA_HELP_DOCUMENT}" "${bundle_folder}/${VELMORA_HELP_DOCUMENT_NAME}"
        DEPENDS "${VELMORA_HELP_DOCUMENT}"
        VERBATIM)
    add_dependencies(velmora_help_document_${format} ${format_target})
endforeach()
