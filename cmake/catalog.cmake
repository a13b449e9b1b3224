# plugins/catalog.txt, the one list of the plug-ins, read once at configure
# time: XV_ALL_PLUGINS (the names in row order), XV_KERNEL_FAMILIES (the family
# folders, each once), XV_OPERANDS_<name>, XV_FAMILY_<name>, XV_TITLE_<name>,
# XV_VERSION_<name>, XV_PRODUCT_VERSION, XV_VERSION_COMMENT, and the header
# <build>/include/catalog.hpp made from cmake/catalog.hpp.in.

set(xv_catalog ${CMAKE_SOURCE_DIR}/plugins/catalog.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${xv_catalog})
file(STRINGS ${xv_catalog} xv_catalog_lines)

set(XV_ALL_PLUGINS "")
set(XV_KERNEL_FAMILIES "")
set(XV_CATALOG_ROWS_CXX "")
unset(XV_PRODUCT_VERSION)
set(xv_line_number 0)
set(xv_version "[0-9]+(\\.[0-9]+)*")
set(xv_text "[^\"\\\\]*[^\"\\\\ ]")
foreach(line IN LISTS xv_catalog_lines)
  math(EXPR xv_line_number "${xv_line_number} + 1")
  if(line MATCHES "^[ \t]*(#.*)?$")
    continue()
  elseif(line MATCHES "^product (${xv_version}) (${xv_text})$")
    set(XV_PRODUCT_VERSION ${CMAKE_MATCH_1})
    set(XV_VERSION_COMMENT "${CMAKE_MATCH_3}")
  elseif(line MATCHES
         "^plugin ([a-z][a-z0-9_]*) ([1-9][0-9]*) ([a-z][a-z0-9_]*) (${xv_version}) (${xv_text})$")
    set(name ${CMAKE_MATCH_1})
    if(name IN_LIST XV_ALL_PLUGINS)
      message(FATAL_ERROR "plugins/catalog.txt:${xv_line_number}: ${name} has a row already")
    endif()
    list(APPEND XV_ALL_PLUGINS ${name})
    set(XV_OPERANDS_${name} ${CMAKE_MATCH_2})
    set(XV_FAMILY_${name} ${CMAKE_MATCH_3})
    set(XV_VERSION_${name} ${CMAKE_MATCH_4})
    set(XV_TITLE_${name} "${CMAKE_MATCH_6}")
    if(NOT CMAKE_MATCH_3 IN_LIST XV_KERNEL_FAMILIES)
      list(APPEND XV_KERNEL_FAMILIES ${CMAKE_MATCH_3})
    endif()
    string(APPEND XV_CATALOG_ROWS_CXX
           "    {\"${name}\", ${CMAKE_MATCH_2}, \"${CMAKE_MATCH_6}\", \"${CMAKE_MATCH_4}\"},\n")
  else()
    message(FATAL_ERROR "plugins/catalog.txt:${xv_line_number}: not a row of the catalog:\n  ${line}\n"
                        "(rows are `product FILE-VERSION COMMENT` and "
                        "`plugin NAME OPERANDS FAMILY FILE-VERSION TITLE`)")
  endif()
endforeach()
if(NOT DEFINED XV_PRODUCT_VERSION)
  message(FATAL_ERROR "plugins/catalog.txt has no product row")
endif()
if(NOT XV_ALL_PLUGINS)
  message(FATAL_ERROR "plugins/catalog.txt has no plugin row")
endif()

set(XV_CATALOG_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
configure_file(${CMAKE_SOURCE_DIR}/cmake/catalog.hpp.in ${XV_CATALOG_INCLUDE_DIR}/catalog.hpp @ONLY)
