#pragma once
// Export control of the camera core library.
#if defined(_WIN32)
#  if defined(KORVANTIS_BUILDING_CORE)
#    define KORVANTIS_API __declspec(dllexport)
#  else
#    define KORVANTIS_API __declspec(dllimport)
#  endif
#else
#  define KORVANTIS_API __attribute__((visibility("default")))
#endif
