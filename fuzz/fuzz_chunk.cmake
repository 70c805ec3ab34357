# libFuzzer target of the chunk-data parser (included from fuzz/CMakeLists.txt).
add_executable(fuzz_chunk ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_chunk.cpp ${KORV_ROOT}/core/src/image/ChunkData.cpp)
target_include_directories(fuzz_chunk PRIVATE ${KORV_ROOT}/core/include ${KORV_ROOT}/include ${KORV_ROOT}/core/src)
target_compile_options(fuzz_chunk PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer -g -O1 ${KORV_WARNINGS})
target_link_options(fuzz_chunk PRIVATE -fsanitize=fuzzer,address,undefined)
