# Configures, builds and runs the engine's ThreadSanitizer sub-build (tests/engine/tsan).
# Run with cmake -P; SOURCE_DIR is the repository, BINARY_DIR the sub-build's folder,
# LAUNCHER an optional compiler launcher (ccache). Any race report fails the run.
foreach(required SOURCE_DIR BINARY_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "${required} is not set")
    endif()
endforeach()

set(launcherArgs)
if(LAUNCHER)
    set(launcherArgs -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/engine/tsan" -B "${BINARY_DIR}" -G Ninja
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SOURCE_DIR=${SOURCE_DIR} ${launcherArgs}
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "configuring the ThreadSanitizer build failed")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY_DIR}" RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "building the ThreadSanitizer build failed")
endif()

# halt_on_error turns the first report into a failing exit code.
set(ENV{TSAN_OPTIONS} "halt_on_error=1 second_deadlock_stack=1")
execute_process(COMMAND "${BINARY_DIR}/velmora_engine_tsan_tests_artefacts/RelWithDebInfo/velmora_engine_tsan_tests"
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "the ThreadSanitizer run failed: ${result}")
endif()
