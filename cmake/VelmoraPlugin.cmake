# The plug-in: one shared-code static library (target VelmoraMultibandCompressor) that
# the VST3, LV2 and Standalone targets wrap, and that every test and benchmark links.
# The engine is a library of its own (engine/), which the shared code links; the
# platform layer (platform/) is a library that only tests link.

set(VELMORA_PLUGIN_TARGET VelmoraMultibandCompressor)
set(VELMORA_LV2_URI "https://velmora.audio/plugins/multiband-compressor")

juce_add_plugin(${VELMORA_PLUGIN_TARGET}
    COMPANY_NAME "Velmora"
    COMPANY_WEBSITE "https://velmora.audio"
    BUNDLE_ID "audio.velmora.multibandcompressor"
    # Bundle and file names must not contain blanks (LV2 requires it); hosts show PLUGIN_NAME.
    PRODUCT_NAME "VelmoraMultibandCompressor"
    PLUGIN_NAME "Velmora Multiband Compressor"
    DESCRIPTION "Multiband Compressor"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE KDOX
    PLUGIN_CODE KDRQ
    FORMATS VST3 LV2 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Dynamics
    LV2URI "${VELMORA_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

juce_generate_juce_header(${VELMORA_PLUGIN_TARGET})

target_compile_definitions(${VELMORA_PLUGIN_TARGET}
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        # VST3 parameter ids are the indices 0 to 51 and the wrapper's bypass is 52;
        # hashed ids of "0" to "51" would collide with that bypass id.
        JUCE_FORCE_USE_LEGACY_PARAM_IDS=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        # Tests and tools pump the message loop (runDispatchLoopUntil), which needs this;
        # the plug-in's own menus, file choosers and dialogs are all asynchronous.
        JUCE_MODAL_LOOPS_PERMITTED=1
        JucePlugin_LV2URI="${VELMORA_LV2_URI}")

target_link_libraries(${VELMORA_PLUGIN_TARGET}
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_gui_extra
        PkgConfig::VELMORA_SYSTEM_LIBS
    PUBLIC
        velmora_primitives
        juce::juce_recommended_config_flags)

# JUCE's headers are third-party code: keep the project's warnings out of them.
get_target_property(VELMORA_JUCE_INCLUDES juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(${VELMORA_PLUGIN_TARGET} SYSTEM PUBLIC ${VELMORA_JUCE_INCLUDES})
target_include_directories(${VELMORA_PLUGIN_TARGET} PUBLIC "${PROJECT_SOURCE_DIR}")


# Links a target (test, benchmark or tool) against the shared code with the same
# JUCE configuration the plug-in was compiled with.
function(velmora_link_shared_code target)
    target_link_libraries(${target} PRIVATE ${VELMORA_PLUGIN_TARGET})
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:${VELMORA_PLUGIN_TARGET},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:${VELMORA_PLUGIN_TARGET},COMPILE_DEFINITIONS>)
endfunction()

# The engine's JUCE calls are resolved by the modules compiled into the shared code,
# and the shared code's by the engine: static libraries may depend on each other so.
set(VELMORA_JUCE_TARGET ${VELMORA_PLUGIN_TARGET})
add_subdirectory(engine)
target_link_libraries(${VELMORA_PLUGIN_TARGET} PUBLIC velmora_engine)
target_link_libraries(velmora_engine PRIVATE ${VELMORA_PLUGIN_TARGET})

add_subdirectory(processor)
add_subdirectory(platform)
add_subdirectory(editor)
add_subdirectory(resources)
add_subdirectory(tools)

# JUCE writes the effect class of an LV2 plug-in as plain lv2:Plugin, and the maker's
# e-mail even when there is none; the generated description is given the compressor
# class and loses the e-mail line.
set(VELMORA_LV2_BUNDLE "$<TARGET_FILE_DIR:${VELMORA_PLUGIN_TARGET}_LV2>")
add_custom_command(TARGET ${VELMORA_PLUGIN_TARGET}_LV2 POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DTTL_DIR=${VELMORA_LV2_BUNDLE}
            -P "${PROJECT_SOURCE_DIR}/cmake/AmendLv2Description.cmake"
    VERBATIM)

# The user guide, built and put into every format's bundle.
include(VelmoraHelpDocument)
