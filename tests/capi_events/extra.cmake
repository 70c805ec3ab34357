# Handler tests reach the handler objects behind the handles.
set(KORV_TEST_LINK KorvantisC_static korvantis)
