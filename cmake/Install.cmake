# Install rules, the CMake package and the pkg-config files. GNUInstallDirs layout; the C
# library finds the core beside it through RUNPATH $ORIGIN, so an installed tree can be moved.
# Distribution packages turn that off: their libraries are found in the system's library path.
include(CMakePackageConfigHelpers)
option(KORV_RUNPATH_ORIGIN "The installed C library finds the core beside it (RUNPATH \$ORIGIN)" ON)

set(KORV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KorvantisC)
set(KORV_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(KORV_RUNPATH_ORIGIN)
  set_target_properties(KorvantisC PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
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

# The core's private dependencies as pkg-config modules, read from what the core links, so
# that a dependency added to the core reaches the .pc files (or stops the configuration here).
# korvantis.pc requires them; korvantisc.pc names only their libraries (in Libs.private), so
# that its --cflags give the C library's own include folder and --static still links.
set(KORV_PC_MODULE_ZLIB::ZLIB zlib)
set(KORV_PC_MODULE_PNG::PNG libpng)
set(KORV_PC_MODULE_JPEG::JPEG libjpeg)
set(KORV_PC_MODULE_TIFF::TIFF libtiff-4)
set(KORV_PC_MODULE_libzip::zip libzip)
set(KORV_PC_CORE_REQUIRES)
set(KORV_PC_CORE_LIBS)
get_target_property(core_links korvantis LINK_LIBRARIES)
foreach(lib IN LISTS core_links)
  string(REGEX REPLACE "^PkgConfig::" "" pc_prefix "${lib}")
  if(lib STREQUAL "Threads::Threads")
    list(APPEND KORV_PC_CORE_LIBS -pthread)
  elseif(NOT pc_prefix STREQUAL lib AND ${pc_prefix}_MODULE_NAME)
    list(APPEND KORV_PC_CORE_REQUIRES ${${pc_prefix}_MODULE_NAME})
  elseif(KORV_PC_MODULE_${lib})
    list(APPEND KORV_PC_CORE_REQUIRES ${KORV_PC_MODULE_${lib}})
  else()
    message(FATAL_ERROR "korvantis links ${lib}: name its pkg-config module in ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()
if(KORV_PC_CORE_REQUIRES)
  # In pkg-config's own order (the order a static link needs), without the system's folders.
  find_package(PkgConfig REQUIRED)
  execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --static --libs ${KORV_PC_CORE_REQUIRES}
    OUTPUT_VARIABLE core_static_libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(core_static_libs UNIX_COMMAND "${core_static_libs}")
  list(APPEND KORV_PC_CORE_LIBS ${core_static_libs})
endif()
list(JOIN KORV_PC_CORE_REQUIRES " " KORV_PC_CORE_REQUIRES)
list(JOIN KORV_PC_CORE_LIBS " " KORV_PC_CORE_LIBS)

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
