# Real cameras' descriptions beside the checkout; libaravis, when there, is the reference.
target_compile_definitions(${name} PRIVATE KORV_GENICAM_XML_DIR="${KORV_ROOT}/../shared/genicam-xml")
include(${KORV_ROOT}/cmake/Aravis.cmake)
if(TARGET korv::aravis)
  target_link_libraries(${name} PRIVATE korv::aravis)
endif()
