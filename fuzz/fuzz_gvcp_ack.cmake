# libFuzzer target of the GVCP acknowledgement and command parsers (included from fuzz/CMakeLists.txt).
add_executable(fuzz_gvcp_ack ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_gvcp_ack.cpp ${KORV_ROOT}/core/src/gige/Gvcp.cpp
               ${KORV_ROOT}/core/src/gige/GigeDeviceXml.cpp ${KORV_ROOT}/core/src/base/Zip.cpp
               ${KORV_ROOT}/core/src/base/Exception.cpp)
target_include_directories(fuzz_gvcp_ack PRIVATE ${KORV_ROOT}/core/include ${KORV_ROOT}/include ${KORV_ROOT}/core/src)
target_compile_options(fuzz_gvcp_ack PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer -g -O1 ${KORV_WARNINGS})
target_link_options(fuzz_gvcp_ack PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_gvcp_ack PRIVATE PkgConfig::FUZZ_LIBZIP)
