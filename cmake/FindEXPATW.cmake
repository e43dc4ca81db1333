# Finds expat built with UTF-16 characters (XML_Char is a 16-bit unit).
# Defines the imported target EXPATW::EXPATW. A user may point EXPATW_ROOT at their own build.
find_path(EXPATW_INCLUDE_DIR NAMES expat.h)
find_library(EXPATW_LIBRARY NAMES expatw libexpatw)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(EXPATW REQUIRED_VARS EXPATW_LIBRARY EXPATW_INCLUDE_DIR)
if(EXPATW_FOUND AND NOT TARGET EXPATW::EXPATW)
  add_library(EXPATW::EXPATW UNKNOWN IMPORTED)
  set_target_properties(EXPATW::EXPATW PROPERTIES
    IMPORTED_LOCATION "${EXPATW_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${EXPATW_INCLUDE_DIR}"
    INTERFACE_COMPILE_DEFINITIONS "XML_UNICODE;XML_STATIC")
endif()
mark_as_advanced(EXPATW_INCLUDE_DIR EXPATW_LIBRARY)
