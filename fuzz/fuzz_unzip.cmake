# libFuzzer target of the ZIP reader of devices' descriptions (included from fuzz/CMakeLists.txt).
add_executable(fuzz_unzip ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_unzip.cpp ${KORV_ROOT}/core/src/base/Zip.cpp
                          ${KORV_ROOT}/core/src/base/Exception.cpp)
target_include_directories(fuzz_unzip PRIVATE ${KORV_ROOT}/core/include ${KORV_ROOT}/include ${KORV_ROOT}/core/src)
target_compile_options(fuzz_unzip PRIVATE ${KORV_FUZZ_FLAGS} ${KORV_WARNINGS})
target_link_options(fuzz_unzip PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_unzip PRIVATE PkgConfig::FUZZ_LIBZIP)
