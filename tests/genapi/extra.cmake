# The engine's tests need the core alone (and zlib to build archives).
find_package(ZLIB REQUIRED)
set(KORV_TEST_LINK korvantis ZLIB::ZLIB)
