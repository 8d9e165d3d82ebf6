# Configures the clang sub-build of the state fuzz target, builds it and runs it for a
# bounded time over the seed corpus kept in the repository. Any crash, leak, hang or
# broken promise of a restore fails the run (and so the ctest test that calls this).
#   cmake -DSOURCE_DIR=<tree> -DBINARY_DIR=<sub-build> [-DFUZZ_SECONDS=60] -P RunStateFuzzer.cmake

if(NOT FUZZ_SECONDS)
    set(FUZZ_SECONDS 60)
endif()

find_program(CLANG_C clang REQUIRED)
find_program(CLANG_CXX clang++ REQUIRED)
find_program(NINJA ninja REQUIRED)
find_program(CCACHE ccache)

set(launcher)
if(CCACHE)
    set(launcher -DCMAKE_C_COMPILER_LAUNCHER=${CCACHE} -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE})
    set(ENV{CCACHE_BASEDIR} "${SOURCE_DIR}")
endif()

function(run_step description)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${description} failed (${result})")
    endif()
endfunction()

run_step("Configuring the fuzz build"
    ${CMAKE_COMMAND} -S "${SOURCE_DIR}/fuzz" -B "${BINARY_DIR}" -G Ninja
        -DCMAKE_MAKE_PROGRAM=${NINJA}
        -DCMAKE_C_COMPILER=${CLANG_C} -DCMAKE_CXX_COMPILER=${CLANG_CXX}
        ${launcher})

run_step("Building the fuzz target"
    ${CMAKE_COMMAND} --build "${BINARY_DIR}" --target velmora_state_fuzzer)

# New inputs go to a folder of the build; the repository's seeds are only read.
set(work_corpus "${BINARY_DIR}/corpus-state")
set(artifacts "${BINARY_DIR}/artifacts/")
file(MAKE_DIRECTORY "${work_corpus}" "${artifacts}")

run_step("Fuzzing setStateInformation for ${FUZZ_SECONDS} s"
    "${BINARY_DIR}/velmora_state_fuzzer"
        -max_total_time=${FUZZ_SECONDS}
        -timeout=10
        -rss_limit_mb=4096
        -max_len=16384
        -print_final_stats=1
        "-dict=${SOURCE_DIR}/fuzz/state.dict"
        "-artifact_prefix=${artifacts}"
        "${work_corpus}" "${SOURCE_DIR}/fuzz/corpus/state")
