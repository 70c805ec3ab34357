# The peer library's GigE Vision client (Debian libaravis-dev) is the reference of the
# register round trip; without it that case is skipped. Only this benchmark links it.
include(${KORV_ROOT}/cmake/Aravis.cmake)
if(TARGET korv::aravis)
  target_link_libraries(${name} PRIVATE korv::aravis)
endif()
target_include_directories(${name} PRIVATE ${KORV_ROOT}/bench)
