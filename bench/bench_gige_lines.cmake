# The peer library's GigE Vision client (Debian libaravis-dev) is the reference; without it the
# peer's rows are left out.
include(${KORV_ROOT}/cmake/Aravis.cmake)
if(TARGET korv::aravis)
  target_link_libraries(${name} PRIVATE korv::aravis)
endif()
