# The peer library's GigE Vision client (Debian libaravis-dev) is the reference of the
# register round trip; without it that case is skipped. Only this benchmark links it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KORV_BENCH_GIO QUIET IMPORTED_TARGET gio-2.0 gobject-2.0 glib-2.0)
find_path(KORV_ARAVIS_INCLUDE arv.h PATH_SUFFIXES aravis-0.8)
find_library(KORV_ARAVIS_LIB aravis-0.8)
if(KORV_BENCH_GIO_FOUND AND KORV_ARAVIS_INCLUDE AND KORV_ARAVIS_LIB)
  target_compile_definitions(${name} PRIVATE KORV_HAVE_ARAVIS=1)
  target_include_directories(${name} SYSTEM PRIVATE ${KORV_ARAVIS_INCLUDE})
  target_link_libraries(${name} PRIVATE ${KORV_ARAVIS_LIB} PkgConfig::KORV_BENCH_GIO)
endif()
target_include_directories(${name} PRIVATE ${KORV_ROOT}/bench)
