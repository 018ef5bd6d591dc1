# Compiler, output folders and build-speed settings shared by every target.

# A launcher given on the command line (scripts/build-cost.sh times every step) wins.
find_program(ZT_CCACHE ccache)
if(ZT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER "${ZT_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${ZT_CCACHE}")
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# The build tree mirrors the install tree so that programs, tests and plug-ins
# find each other and their data without installing.
set(ZT_BIN_DIR "${CMAKE_BINARY_DIR}/bin")
set(ZT_LIB_DIR "${CMAKE_BINARY_DIR}/lib/zentrel")
set(ZT_PLUGIN_DIR "${CMAKE_BINARY_DIR}/lib/zentrel/plugins")
set(ZT_DATA_DIR "${CMAKE_BINARY_DIR}/share/zentrel")
set(ZT_TEST_DIR "${CMAKE_BINARY_DIR}/tests")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${ZT_BIN_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${ZT_LIB_DIR}")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib/static")
file(MAKE_DIRECTORY "${ZT_BIN_DIR}" "${ZT_LIB_DIR}" "${ZT_PLUGIN_DIR}" "${ZT_DATA_DIR}" "${ZT_TEST_DIR}")

# Programs and tests find lib/zentrel beside their own folder.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_RPATH "$ORIGIN/../lib/zentrel;$ORIGIN;$ORIGIN/..")
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib/zentrel;$ORIGIN;$ORIGIN/..")

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Warnings fail the build only where we choose the compiler (./test.sh, and CI through it): a
# user's newer compiler may warn about code that is fine, and must still build it.
option(ZT_WERROR "Treat compiler warnings as errors" OFF)
if(ZT_WERROR)
    add_compile_options(-Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Debug information is compressed; the linker has much less to read.
    add_compile_options(-gz)
    # GCC collects its garbage less often: a test batch takes about 500 MB more memory at its
    # peak (2.2 GB) and about a sixteenth less CPU time.
    add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
endif()
if(NOT ZT_SANITIZE AND NOT ZT_TSAN)
    # A shared library's calls to its own functions stay inside it: nothing replaces our
    # functions from outside (as a preloaded library could), so the compiler may call them
    # directly and inline them, instead of going through the procedure linkage table (about
    # 21,000 such calls in the engine alone; the object-stream read runs 5 % fewer
    # instructions). The sanitizer builds do not optimise, so they are left as they are.
    add_compile_options(-fno-semantic-interposition)
endif()

if(ZT_SANITIZE)
    # The libraries at -O1 with line tables only (-g1): sanitizer reports still name file and
    # line, and the code under test runs four to five times faster than at -O0 (a chart of a
    # 100,000-deep chain built, laid out, painted and taken apart in 34 s instead of 154 s),
    # for about twice the libraries' compile time. The test programs' own code stays at -O0
    # (ZT_TEST_COMPILE_OPTIONS), where most of the lines are and little of the time goes.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -O1 -g1)
    # With the sanitizer checks GCC sees "uninitialised" temporaries that are not.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    add_link_options(-fsanitize=address,undefined)
    # The test programs' own code (ZT_TEST_COMPILE_OPTIONS) keeps the address checks and every
    # undefined-behaviour check except the dynamic-type, null and alignment checks on each member
    # access, which about doubled the cost of compiling a test batch; the libraries under test
    # keep every check. Nor do they mark each temporary's scope for use-after-scope reports,
    # which cost another tenth of a test batch for the many short-lived values of the
    # assertions; heap, stack and use-after-free checks stay.
    set(ZT_TEST_COMPILE_OPTIONS -fno-sanitize=vptr,null,alignment
                                -fno-sanitize-address-use-after-scope -O0)
endif()

if(ZT_TSAN)
    # The thread sanitizer cannot be combined with the address sanitizer. Like the sanitizer
    # build above: the libraries at -O1 with line tables, the test programs' own code at -O0.
    if(ZT_SANITIZE)
        message(FATAL_ERROR "ZT_TSAN and ZT_SANITIZE cannot be used together")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    add_link_options(-fsanitize=thread)
    set(ZT_TEST_COMPILE_OPTIONS -O0)
endif()

# lld links the large test programs and shared libraries several times faster than ld.bfd.
find_program(ZT_LLD ld.lld)
if(ZT_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_link_options(-fuse-ld=lld)
endif()

if(ZT_FUZZ)
    # Every library of a fuzzing build reports coverage, so fuzzers can link the libraries
    # they exercise instead of compiling their sources again.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Unity builds: each target compiles its sources in batches of this many files. File-local
# helpers therefore need names distinct within their library (see README, Developers).
option(ZT_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
# Each batch compiles again the inline functions and templates its files share (the engine's
# headers, Qt's, GoogleTest's in a test program): 64 files a batch cost about a seventh less
# than 32. Test programs may take their own size.
set(ZT_UNITY_BATCH_SIZE 64 CACHE STRING "Source files per unity batch")
set(ZT_TEST_UNITY_BATCH_SIZE 64 CACHE STRING "Source files per unity batch of a test program")
if(ZT_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ZT_UNITY_BATCH_SIZE})
    # A test fixture in an anonymous namespace is fine in a source file; GCC warns about it
    # once the file is included into a batch.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-subobject-linkage)
    endif()
endif()

# Precompiled headers: the Qt and standard headers every library includes.
set(ZT_PCH_HEADERS
    <cstdint> <cstring> <memory> <string> <vector> <algorithm> <functional>
    <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QStringList>
    <QtCore/QVariant> <QtCore/QHash>)
