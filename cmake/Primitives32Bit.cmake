# Builds the signal primitives and their tests as 32-bit code and runs those tests.
# Run as a script:  cmake -DSOURCE_DIR=<repository> -DBINARY_DIR=<work folder> -P Primitives32Bit.cmake
# The system's GoogleTest is 64-bit only, so its sources are built with -m32 first.

foreach(required SOURCE_DIR BINARY_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "Primitives32Bit.cmake needs -D${required}=...")
    endif()
endforeach()

if(NOT DEFINED GTEST_SOURCE_DIR)
    set(GTEST_SOURCE_DIR /usr/src/googletest)
endif()

set(flags32 "-m32")
set(gtest_prefix "${BINARY_DIR}/googletest")
set(common_arguments -G Ninja -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_FLAGS=${flags32}" "-DCMAKE_CXX_FLAGS=${flags32}")

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    list(APPEND common_arguments -DCMAKE_C_COMPILER_LAUNCHER=${CCACHE_PROGRAM}
                                 -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
endif()

function(run_step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "32-bit step failed (${result}): ${command}")
    endif()
endfunction()

if(NOT EXISTS "${gtest_prefix}/lib/cmake/GTest/GTestConfig.cmake")
    run_step(${CMAKE_COMMAND} -S "${GTEST_SOURCE_DIR}" -B "${BINARY_DIR}/googletest-build" ${common_arguments}
             -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON "-DCMAKE_INSTALL_PREFIX=${gtest_prefix}")
    run_step(${CMAKE_COMMAND} --build "${BINARY_DIR}/googletest-build")
    run_step(${CMAKE_COMMAND} --install "${BINARY_DIR}/googletest-build")
endif()

run_step(${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BINARY_DIR}/build" ${common_arguments}
         -DVELMORA_PRIMITIVES_ONLY=ON -DVELMORA_WERROR=${VELMORA_WERROR}
         "-DCMAKE_PREFIX_PATH=${gtest_prefix}" "-DGTest_DIR=${gtest_prefix}/lib/cmake/GTest")
run_step(${CMAKE_COMMAND} --build "${BINARY_DIR}/build")
run_step(${CMAKE_CTEST_COMMAND} --test-dir "${BINARY_DIR}/build" --output-on-failure)
