set(KORV_TEST_LINK KorvantisC_static korvantis)
