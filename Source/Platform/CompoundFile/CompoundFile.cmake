# The compound-file layer writes and reads structured-storage files through libgsf.
if(NOT TARGET PkgConfig::GSF)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)
endif()
