# The file tests read PNG, JPEG, TIFF and JPEG 2000 files back with the libraries the core writes them with.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(TIFF REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(KORV_TEST_OPENJPEG REQUIRED IMPORTED_TARGET libopenjp2)
list(APPEND KORV_TEST_LINK PNG::PNG JPEG::JPEG TIFF::TIFF ZLIB::ZLIB PkgConfig::KORV_TEST_OPENJPEG)

# The suite once more with the portable kernels alone (KORVANTIS_CPU=portable): each kernel's
# portable form, which otherwise runs only at the ends of rows, meets the same references.
add_test(NAME image_portable COMMAND ${target})
set_tests_properties(image_portable PROPERTIES TIMEOUT 900
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;KORVANTIS_TRANSPORTS=simulation;KORVANTIS_CPU=portable")
