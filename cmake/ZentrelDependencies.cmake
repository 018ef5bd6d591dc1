# Outside libraries, found once for every target.

# moc runs for the libraries; test programs and other helpers turn it on only when one of their
# files declares a meta-object (zt_automoc_if_declared), as an empty moc step costs a compile.
set(CMAKE_AUTOMOC ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Sql Network Xml Concurrent Svg)
find_package(PkgConfig REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(OpenSSL REQUIRED)
find_package(Qt6Keychain REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(TIFF REQUIRED)
find_package(GIF 5 REQUIRED)
find_package(ODBC REQUIRED)
pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(OPENJP2 REQUIRED IMPORTED_TARGET libopenjp2>=2.5)

# libmng ships neither a pkg-config file nor a CMake package.
find_path(MNG_INCLUDE_DIR libmng.h)
find_library(MNG_LIBRARY mng)
if(MNG_INCLUDE_DIR AND MNG_LIBRARY AND NOT TARGET Mng::Mng)
    add_library(Mng::Mng UNKNOWN IMPORTED)
    set_target_properties(Mng::Mng PROPERTIES
        IMPORTED_LOCATION "${MNG_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${MNG_INCLUDE_DIR}"
        INTERFACE_COMPILE_DEFINITIONS MNG_USE_SO)
endif()

# The metafile converters of the image helper library: EMF through libemf2svg (which ships
# neither a pkg-config file nor a CMake package) and WMF through libwmf, both to SVG.
pkg_check_modules(WMF REQUIRED IMPORTED_TARGET libwmf)
find_path(EMF2SVG_INCLUDE_DIR emf2svg.h)
find_library(EMF2SVG_LIBRARY emf2svg)
if(NOT EMF2SVG_INCLUDE_DIR OR NOT EMF2SVG_LIBRARY)
    message(FATAL_ERROR "libemf2svg not found (Debian package libemf2svg-dev)")
endif()
if(NOT TARGET Emf2Svg::Emf2Svg)
    add_library(Emf2Svg::Emf2Svg UNKNOWN IMPORTED)
    set_target_properties(Emf2Svg::Emf2Svg PROPERTIES
        IMPORTED_LOCATION "${EMF2SVG_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${EMF2SVG_INCLUDE_DIR}")
endif()

if(ZT_BUILD_TESTS)
    find_package(GTest CONFIG REQUIRED)
endif()
if(ZT_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
