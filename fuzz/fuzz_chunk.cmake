# libFuzzer target of the chunk-data readers (included from fuzz/CMakeLists.txt), with the
# node-map engine for the GigE Vision layout.
add_executable(fuzz_chunk ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_chunk.cpp ${KORV_ROOT}/core/src/image/ChunkData.cpp
                          ${KORV_FUZZ_ENGINE} ${KORV_ROOT}/core/src/base/Exception.cpp)
target_include_directories(fuzz_chunk PRIVATE ${KORV_ROOT}/core/include ${KORV_ROOT}/include ${KORV_ROOT}/core/src)
target_compile_options(fuzz_chunk PRIVATE ${KORV_FUZZ_FLAGS} ${KORV_WARNINGS})
target_link_options(fuzz_chunk PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_chunk PRIVATE PkgConfig::FUZZ_PUGIXML PkgConfig::FUZZ_LIBZIP ZLIB::ZLIB)
