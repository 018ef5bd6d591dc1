# The Debian package of the installed tree (cpack -G DEB; scripts/package.sh makes it from a
# release build). Its Depends line comes from dpkg-shlibdeps over our programs and libraries,
# plus the programs the system calls. We add no maintainer scripts: Debian's own triggers
# update the MIME and desktop databases for files under share/mime and share/applications
# (CPack itself adds its ldconfig call for shared libraries below usr/lib).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentrel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Zentrel")
set(CPACK_PACKAGE_CONTACT "Zentrel developers <developers@zentrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Organisation charts: build, lay out, style and publish")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zentrel builds organisation charts from typed or imported data, lays out\n"
    "every branch automatically, computes fields with formulas, tracks changes\n"
    "and publishes the result to paper, PDF, office files and HTML.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX packages)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries are found in the build tree when dpkg-shlibdeps reads the programs that use
# them; they are not dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${ZT_LIB_DIR}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "cups-client, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)

# The release tree's own test (scripts/package.sh runs it): the package made and read back.
option(ZT_PACKAGE_TESTS "Register the Package test, which makes the Debian package and checks it" OFF)
if(ZT_PACKAGE_TESTS)
    enable_testing()
    add_test(NAME Package COMMAND "${CMAKE_SOURCE_DIR}/scripts/check-package.sh" "${CMAKE_BINARY_DIR}")
endif()
