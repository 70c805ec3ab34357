# libFuzzer target of the stream socket path's datagram handling (included from fuzz/CMakeLists.txt).
add_executable(fuzz_gvsp_socket ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_gvsp_socket.cpp ${KORV_ROOT}/core/src/gige/GvspSocketBatch.cpp
               ${KORV_ROOT}/core/src/gige/GvspPacket.cpp ${KORV_ROOT}/core/src/gige/GvspReassembler.cpp
               ${KORV_ROOT}/core/src/image/PixelFormat.cpp ${KORV_ROOT}/core/src/base/Logging.cpp)
target_include_directories(fuzz_gvsp_socket PRIVATE ${KORV_ROOT}/core/include ${KORV_ROOT}/include ${KORV_ROOT}/core/src)
target_compile_options(fuzz_gvsp_socket PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer -g -O1 ${KORV_WARNINGS})
target_link_options(fuzz_gvsp_socket PRIVATE -fsanitize=fuzzer,address,undefined)
