# How every target of the project is compiled.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wfloat-conversion)

# Results are defined bit for bit: every product is rounded before it is added.
add_compile_options(-ffp-contract=off)

# kestrovale_layer(<name> SOURCES ... [USES ...]) makes the static library kestrovale_<name>.
function(kestrovale_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;USES" ${ARGN})
  add_library(kestrovale_${name} STATIC ${LAYER_SOURCES})
  target_include_directories(kestrovale_${name} PUBLIC ${PROJECT_SOURCE_DIR}
                                                       ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(kestrovale_${name} PUBLIC ${LAYER_USES})
endfunction()
