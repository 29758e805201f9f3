# Deployment values live in context/deployment.json, read by both the native and the web build.
# A test build may point the site at a loopback fake relay with -DMORVENDEL_SITE_ORIGIN=...
file(READ "${CMAKE_SOURCE_DIR}/context/deployment.json" _deployment)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/context/deployment.json")
foreach(_key siteOrigin mainRealmHost testRealmHost appIdentifier updateFolder updaterPubkey devAddress)
  string(JSON _value GET "${_deployment}" ${_key})
  set(_deploy_${_key} "${_value}")
endforeach()

set(MORVENDEL_SITE_ORIGIN "${_deploy_siteOrigin}" CACHE STRING "Origin of the game's web site")
set(MORVENDEL_MAIN_REALM_HOST "${_deploy_mainRealmHost}")
set(MORVENDEL_TEST_REALM_HOST "${_deploy_testRealmHost}")
set(MORVENDEL_APP_IDENTIFIER "${_deploy_appIdentifier}")
set(MORVENDEL_UPDATER_PUBKEY "${_deploy_updaterPubkey}")
set(MORVENDEL_UPDATER_ENDPOINT "${_deploy_siteOrigin}/client/${_deploy_updateFolder}/latest.json"
    CACHE STRING "The update manifest's address")
if(MORVENDEL_RELEASE)
  set(MORVENDEL_DEV_ADDRESS "")
  if(NOT MORVENDEL_SITE_ORIGIN MATCHES "^https://")
    message(FATAL_ERROR "A release build needs an https site origin, not ${MORVENDEL_SITE_ORIGIN}")
  endif()
  if(NOT MORVENDEL_UPDATER_ENDPOINT MATCHES "^https://")
    message(FATAL_ERROR "A release build needs an https update endpoint, not ${MORVENDEL_UPDATER_ENDPOINT}")
  endif()
  if(MORVENDEL_TEST_HOOKS)
    message(FATAL_ERROR "A release build carries no test hooks: configure with -DMORVENDEL_TEST_HOOKS=OFF")
  endif()
else()
  set(MORVENDEL_DEV_ADDRESS "${_deploy_devAddress}")
endif()

string(LENGTH "${MORVENDEL_APP_IDENTIFIER}" _id_length)
if(NOT _id_length EQUAL 22)
  message(FATAL_ERROR "The application identifier must be 22 characters: ${MORVENDEL_APP_IDENTIFIER}")
endif()

configure_file("${CMAKE_SOURCE_DIR}/context/deployment.hpp.in"
               "${CMAKE_BINARY_DIR}/generated/context/deployment.hpp" @ONLY)
