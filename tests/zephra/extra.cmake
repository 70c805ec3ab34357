# The table tests look inside the library.
set(KORV_TEST_LINK KorvantisC_static korvantis)
