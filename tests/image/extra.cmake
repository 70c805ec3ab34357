# The file tests read PNG, JPEG, TIFF and JPEG 2000 files back with the libraries the core writes them with.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(TIFF REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(KORV_TEST_OPENJPEG REQUIRED IMPORTED_TARGET libopenjp2)
list(APPEND KORV_TEST_LINK PNG::PNG JPEG::JPEG TIFF::TIFF ZLIB::ZLIB PkgConfig::KORV_TEST_OPENJPEG)
