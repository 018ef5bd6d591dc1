# One function makes every library of the system the same way:
#   zt_add_library(<target> <STATIC|SHARED|MODULE> [PLUGIN] [LINK <libs>...] [PRIVATE_LINK <libs>...]
#                  [TEST_SHARDS <n>])
# Sources are the .cpp and .h files below the calling folder, less tests/, fuzz/, bench/ and
# Program/ (a program's main(), which its own target compiles);
# a library whose folder holds no source yet is skipped. Tests in tests/*.cpp become the
# program <target>Tests, registered with CTest as one test, or as <n> shards of it when it
# runs much longer than the other programs (its cases split by their measured times).

function(zt_collect_sources out_var)
    # Matched on the path inside the library, so a checkout in a folder named like one of
    # these (a worktree called "fuzz") still finds its sources.
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(FILTER files EXCLUDE REGEX "(^|/)(tests|fuzz|bench|Program)/")
    list(TRANSFORM files PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    set(${out_var} ${files} PARENT_SCOPE)
endfunction()

function(zt_add_library target kind)
    cmake_parse_arguments(ARG "PLUGIN" "TEST_SHARDS" "LINK;PRIVATE_LINK" ${ARGN})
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
    target_precompile_headers(${target} REUSE_FROM ZtPch)
    if(ARG_PLUGIN)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ZT_PLUGIN_DIR}")
        zt_install_target(${target} PLUGIN)
    elseif(NOT kind STREQUAL "STATIC")
        zt_install_target(${target} LIBRARY)
    endif()
    if(ZT_BUILD_TESTS)
        if(NOT ARG_TEST_SHARDS)
            set(ARG_TEST_SHARDS 1)
        endif()
        zt_add_tests(${target} ${ARG_TEST_SHARDS})
    endif()
    if((ZT_FUZZ OR ZT_BUILD_TESTS) AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/CMakeLists.txt")
        add_subdirectory(fuzz)
    endif()
endfunction()

# The one precompiled header of every library (made before the first library): the standard
# and Qt headers of ZT_PCH_HEADERS. The libraries compile with the same options, so one header
# serves them all instead of one identical header per library.
function(zt_add_library_pch)
    set(source "${CMAKE_BINARY_DIR}/ZtPch.cpp")
    file(CONFIGURE OUTPUT "${source}"
        CONTENT "// The source that the libraries' shared precompiled header is made with.\n")
    add_library(ZtPch OBJECT "${source}")
    set_target_properties(ZtPch PROPERTIES AUTOMOC OFF)
    target_link_libraries(ZtPch PRIVATE Qt6::Core)
    target_precompile_headers(ZtPch PRIVATE ${ZT_PCH_HEADERS})
endfunction()

# The one precompiled header of every test program (made before the first library, whose
# tests reuse it): the standard, Qt and GoogleTest headers the tests include.
function(zt_add_test_pch)
    add_library(ZtTestPch OBJECT "${CMAKE_SOURCE_DIR}/Source/Common/TestSupport/TestPch.cpp")
    set_target_properties(ZtTestPch PROPERTIES AUTOMOC OFF)
    target_link_libraries(ZtTestPch PRIVATE Qt6::Core GTest::gtest GTest::gmock)
    target_compile_options(ZtTestPch PRIVATE ${ZT_TEST_COMPILE_OPTIONS})
    target_precompile_headers(ZtTestPch PRIVATE ${ZT_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# Turns moc off for `target` unless one of `files` declares a meta-object.
function(zt_automoc_if_declared target)
    foreach(file IN LISTS ARGN)
        get_filename_component(file "${file}" ABSOLUTE)
        file(STRINGS "${file}" declared REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(declared)
            return()
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

function(zt_add_tests target shards)
    file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(NOT test_sources)
        return()
    endif()
    file(GLOB test_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
    # Resources the tests read as a library's own (tests/*.qrc), compiled in by rcc.
    file(GLOB test_resources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.qrc")
    set(test_target ${target}Tests)
    add_executable(${test_target} ${test_sources} ${test_headers} ${test_resources})
    zt_install_target(${test_target} NONE)
    if(test_resources)
        set_target_properties(${test_target} PROPERTIES AUTORCC ON)
    endif()
    zt_automoc_if_declared(${test_target} ${test_sources} ${test_headers})
    target_link_libraries(${test_target} PRIVATE ${target} ZtTestSupport GTest::gtest GTest::gmock)
    target_compile_options(${test_target} PRIVATE ${ZT_TEST_COMPILE_OPTIONS})
    target_compile_definitions(${test_target} PRIVATE
        ZT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    # Every test program shares the one precompiled header of the test support library.
    target_precompile_headers(${test_target} REUSE_FROM ZtTestPch)
    set_target_properties(${test_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZT_TEST_DIR}"
        UNITY_BUILD_BATCH_SIZE ${ZT_TEST_UNITY_BATCH_SIZE})
    # One CTest test per program (or per shard): a process per case would pay the start-up
    # of the sanitizers and Qt hundreds of times. GoogleTest names every failing case in the
    # output; GTEST_FILTER, GTEST_SHUFFLE and GTEST_RANDOM_SEED pass through from ./test.sh.
    # A long program runs as <n> shards, its cases split by the seconds each took when last
    # measured (tests/case-times.txt, written by scripts/test-times.sh --write), so that the
    # shards take about as long as each other.
    set(environment "QT_QPA_PLATFORM=offscreen")
    if(shards GREATER 1)
        math(EXPR last "${shards} - 1")
        set(times "${CMAKE_CURRENT_SOURCE_DIR}/tests/case-times.txt")
        foreach(index RANGE ${last})
            add_test(NAME ${test_target}/${index} COMMAND ${test_target})
            set_tests_properties(${test_target}/${index} PROPERTIES ENVIRONMENT
                "${environment};ZT_TEST_SHARD=${index}/${shards};ZT_TEST_CASE_TIMES=${times}")
        endforeach()
    else()
        add_test(NAME ${test_target} COMMAND ${test_target})
        set_tests_properties(${test_target} PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()

# A benchmark program under bench/: zt_add_benchmark(<name> <sources>... LINK <libs>...)
function(zt_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    zt_install_target(${name} NONE)
    target_link_libraries(${name} PRIVATE ${ARG_LINK} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# Install rules. Every program, shared library and plug-in of ours says what it is when it is
# made, and is installed by being made:
#   PROGRAM  to bin,                   install RPATH $ORIGIN/../lib/zentrel
#   LIBRARY  to lib/zentrel,           install RPATH $ORIGIN
#   PLUGIN   to lib/zentrel/plugins,   install RPATH $ORIGIN/..
#   NONE     never installed (tests, benchmarks, fuzzers, the build's own tools and probes)
# Static libraries are linked into the shared ones and never installed. zt_add_library and
# zt_add_program declare the kind; a target made by add_executable or add_library directly
# declares it with zt_install_target. zt_finish_install_rules (the last call of the top-level
# list) fails the configure step naming a program, shared library or plug-in that declared
# none, and writes the list of files the rules install to <build>/installed-files.txt (and of
# those made but never installed to <build>/uninstalled-files.txt). A file
# that two rules would install fails the configure step as it is declared.

# Notes `path` (relative to the install prefix) as installed; a second note of it is an error.
function(zt_note_installed_file path key_path)
    get_property(noted GLOBAL PROPERTY ZT_INSTALLED_KEYS)
    if("${key_path}" IN_LIST noted)
        message(FATAL_ERROR "${key_path} would be installed twice (${CMAKE_CURRENT_LIST_FILE})")
    endif()
    set_property(GLOBAL APPEND PROPERTY ZT_INSTALLED_KEYS "${key_path}")
    set_property(GLOBAL APPEND PROPERTY ZT_INSTALLED_FILES "${path}")
endfunction()

function(zt_install_target target kind)
    get_target_property(type ${target} TYPE)
    get_target_property(output_name ${target} OUTPUT_NAME)
    if(NOT output_name)
        set(output_name ${target})
    endif()
    if(kind STREQUAL "NONE")
        set_property(TARGET ${target} PROPERTY ZT_INSTALL_KIND NONE)
        set_property(GLOBAL APPEND PROPERTY ZT_UNINSTALLED_FILES "$<TARGET_FILE:${target}>")
        return()
    elseif(kind STREQUAL "PROGRAM" AND type STREQUAL "EXECUTABLE")
        set(destination bin)
        set(rpath "$ORIGIN/../lib/zentrel")
        set(file_name "${output_name}")
    elseif(kind STREQUAL "LIBRARY" AND type STREQUAL "SHARED_LIBRARY")
        set(destination lib/zentrel)
        set(rpath "$ORIGIN")
    elseif(kind STREQUAL "PLUGIN" AND type MATCHES "^(SHARED|MODULE)_LIBRARY$")
        set(destination lib/zentrel/plugins)
        set(rpath "$ORIGIN/..")
    else()
        message(FATAL_ERROR "${target}: install kind '${kind}' does not fit a target of type "
            "${type} (PROGRAM, LIBRARY, PLUGIN or NONE)")
    endif()
    if(NOT DEFINED file_name)
        get_target_property(prefix ${target} PREFIX)
        if(NOT prefix)
            set(prefix "${CMAKE_SHARED_LIBRARY_PREFIX}")
        endif()
        set(file_name "${prefix}${output_name}${CMAKE_SHARED_LIBRARY_SUFFIX}")
    endif()
    set_property(TARGET ${target} PROPERTY ZT_INSTALL_KIND ${kind})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${rpath}")
    install(TARGETS ${target} RUNTIME DESTINATION ${destination} LIBRARY DESTINATION ${destination}
        NAMELINK_SKIP)
    zt_note_installed_file("${destination}/$<TARGET_FILE_NAME:${target}>"
        "${destination}/${file_name}")
endfunction()

# A data file to install: zt_install_data(<file>... DESTINATION <folder below the prefix>).
# The file may be one the build makes; it is installed as it is when the install runs.
function(zt_install_data)
    cmake_parse_arguments(ARG "" "DESTINATION" "" ${ARGN})
    if(NOT ARG_DESTINATION OR NOT ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "zt_install_data needs files and a DESTINATION")
    endif()
    foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
        get_filename_component(name "${file}" NAME)
        install(FILES "${file}" DESTINATION "${ARG_DESTINATION}")
        zt_note_installed_file("${ARG_DESTINATION}/${name}" "${ARG_DESTINATION}/${name}")
    endforeach()
endfunction()

# A program of ours: zt_add_program(<target> <sources>... [LINK <libs>...]), made in bin and
# installed there.
function(zt_add_program target)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${target} PRIVATE ${ARG_LINK})
    zt_install_target(${target} PROGRAM)
endfunction()

function(zt_collect_targets dir out_var)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        zt_collect_targets("${sub}" sub_targets)
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out_var} ${targets} PARENT_SCOPE)
endfunction()

function(zt_finish_install_rules)
    zt_collect_targets("${CMAKE_SOURCE_DIR}" targets)
    set(undeclared)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
            get_target_property(kind ${target} ZT_INSTALL_KIND)
            if(NOT kind)
                list(APPEND undeclared ${target})
            endif()
        endif()
    endforeach()
    if(undeclared)
        list(JOIN undeclared ", " names)
        message(FATAL_ERROR "These targets declare no install kind (zt_install_target "
            "<target> PROGRAM|LIBRARY|PLUGIN|NONE): ${names}")
    endif()
    get_property(files GLOBAL PROPERTY ZT_INSTALLED_FILES)
    list(JOIN files "\n" content)
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/installed-files.txt" CONTENT "${content}\n")
    # The programs and libraries made but never installed (tests, tools, probes), by full path.
    get_property(files GLOBAL PROPERTY ZT_UNINSTALLED_FILES)
    list(JOIN files "\n" content)
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/uninstalled-files.txt" CONTENT "${content}\n")
endfunction()
