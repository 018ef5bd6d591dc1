# One function makes every library of the system the same way:
#   zt_add_library(<target> <STATIC|SHARED|MODULE> [PLUGIN] [LINK <libs>...] [PRIVATE_LINK <libs>...])
# Sources are the .cpp and .h files below the calling folder, less tests/, fuzz/ and bench/;
# a library whose folder holds no source yet is skipped. Tests in tests/*.cpp become the
# program <target>Tests, registered with CTest.

function(zt_collect_sources out_var)
    # Matched on the path inside the library, so a checkout in a folder named like one of
    # these (a worktree called "fuzz") still finds its sources.
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(FILTER files EXCLUDE REGEX "(^|/)(tests|fuzz|bench)/")
    list(TRANSFORM files PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    set(${out_var} ${files} PARENT_SCOPE)
endfunction()

function(zt_add_library target kind)
    cmake_parse_arguments(ARG "PLUGIN" "" "LINK;PRIVATE_LINK" ${ARGN})
    zt_collect_sources(sources)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
        message(STATUS "${target}: no sources yet, skipped")
        return()
    endif()
    zt_collect_sources(all_files)
    # A library of ours that has no sources yet is not linked (it does not exist yet).
    set(link)
    foreach(item IN LISTS ARG_LINK)
        if(item MATCHES "::" OR TARGET ${item})
            list(APPEND link ${item})
        endif()
    endforeach()
    add_library(${target} ${kind} ${all_files})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/Source")
    target_link_libraries(${target} PUBLIC ${link} PRIVATE ${ARG_PRIVATE_LINK})
    target_precompile_headers(${target} PRIVATE ${ZT_PCH_HEADERS})
    if(ARG_PLUGIN)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ZT_PLUGIN_DIR}")
    endif()
    if(ZT_BUILD_TESTS)
        zt_add_tests(${target})
    endif()
    if((ZT_FUZZ OR ZT_BUILD_TESTS) AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/CMakeLists.txt")
        add_subdirectory(fuzz)
    endif()
endfunction()

function(zt_add_tests target)
    file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(NOT test_sources)
        return()
    endif()
    file(GLOB test_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
    # Resources the tests read as a library's own (tests/*.qrc), compiled in by rcc.
    file(GLOB test_resources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.qrc")
    set(test_target ${target}Tests)
    add_executable(${test_target} ${test_sources} ${test_headers} ${test_resources})
    if(test_resources)
        set_target_properties(${test_target} PROPERTIES AUTORCC ON)
    endif()
    target_link_libraries(${test_target} PRIVATE ${target} ZtTestSupport GTest::gtest GTest::gmock)
    target_compile_definitions(${test_target} PRIVATE
        ZT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    target_precompile_headers(${test_target} PRIVATE ${ZT_PCH_HEADERS} <gtest/gtest.h>)
    set_target_properties(${test_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZT_TEST_DIR}")
    gtest_discover_tests(${test_target}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A benchmark program under bench/: zt_add_benchmark(<name> <sources>... LINK <libs>...)
function(zt_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()
