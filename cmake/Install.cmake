# Install rules, the CMake package and the pkg-config files. GNUInstallDirs layout; the C
# library finds the core beside it through RUNPATH $ORIGIN, so an installed tree can be moved.
include(CMakePackageConfigHelpers)

set(KORV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KorvantisC)
set(KORV_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set_target_properties(KorvantisC PROPERTIES INSTALL_RPATH "$ORIGIN")
# The libraries name their sources relative to the source root (__FILE__ in messages), so they
# carry no path of the machine that built them.
foreach(target korvantis KorvantisC_obj)
  target_compile_options(${target} PRIVATE -fmacro-prefix-map=${KORV_ROOT}/=)
endforeach()
install(TARGETS korvantis KorvantisC EXPORT KorvantisCTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${KORV_ROOT}/include/KorvantisC.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)
install(DIRECTORY ${KORV_ROOT}/core/include/korvantis ${KORV_ROOT}/core/include/korvgenapi
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${KORV_ROOT}/examples/
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT Development FILES_MATCHING PATTERN "*.c")
install(FILES ${KORV_ROOT}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Development)

install(EXPORT KorvantisCTargets NAMESPACE KorvantisC::
  DESTINATION ${KORV_CMAKE_DIR} COMPONENT Development)
configure_package_config_file(${KORV_ROOT}/cmake/KorvantisCConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/KorvantisCConfig.cmake INSTALL_DESTINATION ${KORV_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KorvantisCConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KorvantisCConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/KorvantisCConfigVersion.cmake
  DESTINATION ${KORV_CMAKE_DIR} COMPONENT Development)

# The .pc files name the prefix the files are installed under, which is known only at install
# time (cmake --install --prefix, packaging): the directories are filled in now, the prefix then.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(KORV_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(KORV_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(KORV_PC_PREFIX "@KORV_PC_PREFIX@")
set(pcdir "${KORV_PKGCONFIG_DIR}")
if(NOT IS_ABSOLUTE "${pcdir}")
  set(pcdir "\${CMAKE_INSTALL_PREFIX}/${pcdir}")
endif()
foreach(pc korvantisc korvantis)
  set(staged ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${pc}.pc.in)
  configure_file(${KORV_ROOT}/cmake/${pc}.pc.in ${staged} @ONLY)
  install(CODE "
    set(KORV_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    set(pc \"\$ENV{DESTDIR}${pcdir}/${pc}.pc\")
    message(STATUS \"Installing: \${pc}\")
    configure_file(\"${staged}\" \"\${pc}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${pc}\")"
    COMPONENT Development)
endforeach()
