# The receiver's sources are compiled into the suite: it drives the reassembler and the receive
# thread directly, beside a scripted sender on loopback.
target_sources(${target} PRIVATE ${KORV_ROOT}/core/src/gige/GvspPacket.cpp ${KORV_ROOT}/core/src/gige/GvspReassembler.cpp
                                 ${KORV_ROOT}/core/src/gige/GigeStreamReceiver.cpp ${KORV_ROOT}/core/src/gige/GvspSocketBatch.cpp ${KORV_ROOT}/core/src/system/ChunkBinding.cpp)
# Real cameras' descriptions, beside the checkout: their chunk features read the chunks sent.
target_compile_definitions(${target} PRIVATE KORV_GENICAM_XML_DIR="${KORV_ROOT}/../shared/genicam-xml")
set(KORV_TEST_LINK KorvantisC korvantis)  # the C functions too, over a scripted camera
set(KORV_TEST_LOCK gige_peer)
set(KORV_TEST_TRANSPORTS gige)
