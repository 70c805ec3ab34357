# The stream receiver's sources are compiled into the program (the library keeps them hidden).
target_sources(${name} PRIVATE ${KORV_ROOT}/core/src/gige/GvspPacket.cpp ${KORV_ROOT}/core/src/gige/GvspReassembler.cpp
                               ${KORV_ROOT}/core/src/gige/GigeStream.cpp)
# The peer library's GigE Vision client (Debian libaravis-dev) is the reference for the CPU time
# per frame from the simulator; without it that case is left out.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KORV_BENCH_GIGE_GIO QUIET IMPORTED_TARGET gio-2.0 gobject-2.0 glib-2.0)
find_path(KORV_ARAVIS_INCLUDE arv.h PATH_SUFFIXES aravis-0.8)
find_library(KORV_ARAVIS_LIB aravis-0.8)
if(KORV_BENCH_GIGE_GIO_FOUND AND KORV_ARAVIS_INCLUDE AND KORV_ARAVIS_LIB)
  target_compile_definitions(${name} PRIVATE KORV_HAVE_ARAVIS=1)
  target_include_directories(${name} SYSTEM PRIVATE ${KORV_ARAVIS_INCLUDE})
  target_link_libraries(${name} PRIVATE ${KORV_ARAVIS_LIB} PkgConfig::KORV_BENCH_GIGE_GIO)
endif()
