# Reads identity.json, the program's one identity, into KESTRAN_* variables.
# Included before project(), which takes the version from it.
set(KESTRAN_IDENTITY_FILE "${CMAKE_CURRENT_LIST_DIR}/../identity.json")
file(READ "${KESTRAN_IDENTITY_FILE}" kestran_identity_json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${KESTRAN_IDENTITY_FILE}")

foreach(pair IN ITEMS
    "PROGRAM_NAME program" "CLI_PROGRAM_NAME commandLineProgram" "PRODUCT_NAME product"
    "ORGANIZATION organization" "VERSION version" "WEB_PAGE webPage" "BUG_TRACKER bugTracker"
    "HELP_PAGE helpPage" "SCREENSHOT_URL screenshot" "PACKAGER packager")
  string(REPLACE " " ";" pair "${pair}")
  list(GET pair 0 variable)
  list(GET pair 1 key)
  string(JSON KESTRAN_${variable} GET "${kestran_identity_json}" "${key}")
endforeach()

# The desktop id stays a cache entry, so that a build may set its own.
string(JSON default_app_id GET "${kestran_identity_json}" appId)
set(KESTRAN_APP_ID "${default_app_id}" CACHE STRING "Reverse-DNS desktop id of the editor")

# The sizes of resources/icons/icon-N.png, as a CMake list and as C++ text.
set(KESTRAN_ICON_SIZES "")
string(JSON icon_count LENGTH "${kestran_identity_json}" iconSizes)
math(EXPR last_icon "${icon_count} - 1")
foreach(index RANGE ${last_icon})
  string(JSON size GET "${kestran_identity_json}" iconSizes ${index})
  list(APPEND KESTRAN_ICON_SIZES ${size})
endforeach()
string(REPLACE ";" ", " KESTRAN_ICON_SIZES_CXX "${KESTRAN_ICON_SIZES}")
