# The stream receiver's sources are compiled into the program (the library keeps them hidden).
target_sources(${name} PRIVATE ${KORV_ROOT}/core/src/gige/GvspPacket.cpp ${KORV_ROOT}/core/src/gige/GvspReassembler.cpp
                               ${KORV_ROOT}/core/src/gige/GigeStream.cpp)
