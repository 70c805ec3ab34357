# Debian packages: korvantisc (the two shared libraries) and korvantisc-dev (headers, CMake
# package, pkg-config files, examples). Run dependencies come from dpkg-shlibdeps; the -dev
# package needs the -dev packages whose .pc files korvantis.pc names in Requires.private.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvantisc)
set(CPACK_PACKAGE_VENDOR "KorvantisC developers")
set(CPACK_PACKAGE_CONTACT "KorvantisC developers <korvantisc@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "C library for machine-vision cameras")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Install with DESTDIR so that install-time code sees the packaged prefix, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME korvantisc)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME korvantisc-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "libpugixml-dev, libopenjp2-7-dev, zlib1g-dev, libpng-dev, libjpeg-dev | libjpeg62-turbo-dev, libtiff-dev")
include(CPack)
cpack_add_component(Runtime DISPLAY_NAME "KorvantisC libraries"
  DESCRIPTION "The KorvantisC C library and the camera core it is built on")
cpack_add_component(Development DISPLAY_NAME "KorvantisC development files" DEPENDS Runtime
  DESCRIPTION "Headers, CMake package, pkg-config files and example programs of KorvantisC")
