set(KORV_BENCH_LINK KorvantisC_static korvantis)
target_compile_definitions(${name} PRIVATE KORV_NODES_XML="${KORV_ROOT}/tests/capi_nodes/data/Nodes.xml")
