# Warnings for the project's own code. JUCE's module sources are compiled into the
# plug-in's shared-code target as well, so the flags go onto our own source files
# rather than onto that target; JUCE's headers are included as system headers.
set(VELMORA_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wconversion -Wsign-conversion -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)

option(VELMORA_WERROR "Treat warnings in the project's own code as errors" OFF)
if(VELMORA_WERROR)
    list(APPEND VELMORA_WARNING_FLAGS -Werror)
endif()

# Adds sources to a target and turns the project's warnings on for them.
function(velmora_target_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "${VELMORA_WARNING_FLAGS}")
endfunction()

# For targets made only of the project's own code (tests, benchmarks, tools).
function(velmora_target_warnings target)
    target_compile_options(${target} PRIVATE ${VELMORA_WARNING_FLAGS})
endfunction()
