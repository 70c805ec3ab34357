# A real camera's description beside the checkout; the chunk binding's source is compiled in
# (the library keeps it hidden).
target_compile_definitions(${name} PRIVATE KORV_GENICAM_XML_DIR="${KORV_ROOT}/../shared/genicam-xml")
target_sources(${name} PRIVATE ${KORV_ROOT}/core/src/system/ChunkBinding.cpp)
target_include_directories(${name} PRIVATE ${KORV_ROOT}/tests/gige_stream)
set(KORV_BENCH_LINK korvantis)
