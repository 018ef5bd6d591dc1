# Outside libraries of the image helper library: the metafile converters that turn EMF
# (libemf2svg, which ships neither a pkg-config file nor a CMake package) and WMF
# (libwmf) into SVG.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::WMF)
    pkg_check_modules(WMF REQUIRED IMPORTED_TARGET libwmf)
endif()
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
