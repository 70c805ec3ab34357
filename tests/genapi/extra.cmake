# The engine's tests need the core alone (and zlib to build archives).
find_package(ZLIB REQUIRED)
set(KORV_TEST_LINK korvantis ZLIB::ZLIB)
# Real cameras' descriptions, beside the checkout; the fake camera of libaravis hands out its own.
target_compile_definitions(${target} PRIVATE KORV_GENICAM_XML_DIR="${KORV_ROOT}/../shared/genicam-xml")
include(${KORV_ROOT}/cmake/Aravis.cmake)
if(TARGET korv::aravis)
  list(APPEND KORV_TEST_LINK korv::aravis)
endif()
