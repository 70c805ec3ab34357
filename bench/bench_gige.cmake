# The stream receiver's sources are compiled into the program (the library keeps them hidden).
target_sources(${name} PRIVATE ${KORV_ROOT}/core/src/gige/GvspPacket.cpp ${KORV_ROOT}/core/src/gige/GvspReassembler.cpp
                               ${KORV_ROOT}/core/src/gige/GigeStreamReceiver.cpp ${KORV_ROOT}/core/src/gige/GvspSocketBatch.cpp)
# The peer library's GigE Vision client (Debian libaravis-dev) is the reference for the CPU time
# per frame from the simulator; without it that case is left out.
include(${KORV_ROOT}/cmake/Aravis.cmake)
if(TARGET korv::aravis)
  target_link_libraries(${name} PRIVATE korv::aravis)
endif()
