# libFuzzer target of the GVSP packet parser and reassembler (included from fuzz/CMakeLists.txt).
add_executable(fuzz_gvsp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_gvsp.cpp ${KORV_ROOT}/core/src/gige/GvspPacket.cpp
               ${KORV_ROOT}/core/src/gige/GvspReassembler.cpp ${KORV_ROOT}/core/src/image/PixelFormat.cpp
               ${KORV_ROOT}/core/src/base/Logging.cpp)
target_include_directories(fuzz_gvsp PRIVATE ${KORV_ROOT}/core/include ${KORV_ROOT}/include ${KORV_ROOT}/core/src)
target_compile_options(fuzz_gvsp PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer -g -O1 ${KORV_WARNINGS})
target_link_options(fuzz_gvsp PRIVATE -fsanitize=fuzzer,address,undefined)
