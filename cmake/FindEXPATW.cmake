# Finds expat built with UTF-16 characters (XML_Char is a 16-bit unit).
# Defines the imported target EXPATW::EXPATW. A user may point EXPATW_ROOT at their own build.
#
# The static archive is taken first and its symbols stay inside what links it: a process may
# also hold the common UTF-8 expat (the font library reads its configuration with it), and two
# libraries that share symbol names would bind each other's callers to the wrong one.
find_path(EXPATW_INCLUDE_DIR NAMES expat.h)
find_library(EXPATW_LIBRARY NAMES libexpatw.a expatw libexpatw)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(EXPATW REQUIRED_VARS EXPATW_LIBRARY EXPATW_INCLUDE_DIR)
if(EXPATW_FOUND AND NOT TARGET EXPATW::EXPATW)
  add_library(EXPATW::EXPATW UNKNOWN IMPORTED)
  set_target_properties(EXPATW::EXPATW PROPERTIES
    IMPORTED_LOCATION "${EXPATW_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${EXPATW_INCLUDE_DIR}"
    INTERFACE_COMPILE_DEFINITIONS "XML_UNICODE;XML_STATIC")
  get_filename_component(EXPATW_ARCHIVE "${EXPATW_LIBRARY}" NAME)
  if(EXPATW_ARCHIVE MATCHES "\\.a$")
    set_property(TARGET EXPATW::EXPATW PROPERTY INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,${EXPATW_ARCHIVE}")
  endif()
endif()
mark_as_advanced(EXPATW_INCLUDE_DIR EXPATW_LIBRARY)
