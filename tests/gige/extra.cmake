# The GigE Vision suite looks inside the transport, starts device simulators on loopback
# addresses and runs alone among the suites that do.
set(KORV_TEST_LINK KorvantisC korvantis ZLIB::ZLIB)
find_package(ZLIB REQUIRED)
set(KORV_TEST_LOCK gige_peer)
set(KORV_TEST_TRANSPORTS gige)
