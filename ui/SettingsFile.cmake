# The settings file's bytes, without Qt, so that it can be tested and fuzzed alone. Included
# from the top level whether or not the windows are built.
add_library(tavolin_settings STATIC
  ${CMAKE_CURRENT_LIST_DIR}/SettingsFile.cpp
)
target_include_directories(tavolin_settings PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tavolin_settings PUBLIC tavolin_core)
