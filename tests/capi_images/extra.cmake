# Image records of the kinds a camera or an image callback makes are built here directly, and
# saved files are decoded again with the format libraries.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(TIFF REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(OPENJPEG REQUIRED IMPORTED_TARGET libopenjp2)
find_package(ZLIB REQUIRED)
set(KORV_TEST_LINK KorvantisC_static korvantis PNG::PNG JPEG::JPEG TIFF::TIFF PkgConfig::OPENJPEG ZLIB::ZLIB)
# A real camera's description beside the checkout, for its chunk features.
target_compile_definitions(${target} PRIVATE KORV_GENICAM_XML_DIR="${KORV_ROOT}/../shared/genicam-xml")
