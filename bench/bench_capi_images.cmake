# Reaches the core image behind a C handle, for the reference measurements.
set(KORV_BENCH_LINK KorvantisC_static korvantis)
