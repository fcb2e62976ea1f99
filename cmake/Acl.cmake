# libacl, through which a file that replaces another takes over its access ACL (Debian:
# libacl1-dev). An imported target, so that the engine links it like any other library.
if(NOT TARGET Acl::acl)
  find_path(ACL_INCLUDE_DIR sys/acl.h REQUIRED)
  find_library(ACL_LIBRARY NAMES acl REQUIRED)
  add_library(Acl::acl UNKNOWN IMPORTED)
  set_target_properties(Acl::acl PROPERTIES
    IMPORTED_LOCATION "${ACL_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${ACL_INCLUDE_DIR}")
endif()
