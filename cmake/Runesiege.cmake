# Shared build settings of every target of the game.

add_library(runesiege_warnings INTERFACE)
target_compile_options(runesiege_warnings INTERFACE -Wall -Wextra -Wpedantic)

if(RUNESIEGE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(RUNESIEGE_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets add the fuzzer's own main when they link.
  # UBSan's function-type check is left out: with coverage, clang 14 cannot compile our coroutines with it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Components register themselves with the reflection registry from static initialisers in their own source
# files. Static libraries would let the linker drop those files, so every library of the game is linked whole
# into the programs: runesiege_add_library records it, runesiege_link_all links all of them.
function(runesiege_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  # Our own libraries are linked whole into the programs by runesiege_link_all, never as a dependency of
  # another library (that would put them on the link line twice); only outside libraries are linked here.
  get_property(ours GLOBAL PROPERTY RUNESIEGE_LIBRARIES)
  set(deps "")
  foreach(dep ${ARG_DEPS})
    if(NOT dep IN_LIST ours)
      list(APPEND deps ${dep})
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${deps} PRIVATE runesiege_warnings ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY RUNESIEGE_LIBRARIES ${name})
endfunction()

function(runesiege_link_all target)
  get_property(libs GLOBAL PROPERTY RUNESIEGE_LIBRARIES)
  foreach(lib ${libs})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE runesiege_warnings)
endfunction()

# Sources of a folder, found again when files are added.
function(runesiege_glob out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
