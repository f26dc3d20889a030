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

# lld links a program that takes the whole game several times faster than the system's default linker.
if(NOT ANDROID)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld RUNESIEGE_HAS_LLD)
  if(RUNESIEGE_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The layers, enforced by the include path: a target of a layer sees only the top folders that layer may
# include, so an include that points up (the engine reaching into game/ or app/, the game into app/) does
# not compile. Each layer gets an include root in the build tree holding one link per allowed folder; every
# `#include "engine/..."` names the same file as it would from the source tree. Tests, benchmarks and tools
# keep the whole tree.
set(RUNESIEGE_LAYER_ALLOWS_engine engine)
set(RUNESIEGE_LAYER_ALLOWS_game engine game)
set(RUNESIEGE_LAYER_ALLOWS_app engine game app)
set(RUNESIEGE_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
foreach(layer engine game app)
  foreach(folder ${RUNESIEGE_LAYER_ALLOWS_${layer}})
    set(link ${RUNESIEGE_LAYER_ROOTS}/${layer}/${folder})
    set(points_at "")
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} points_at)
    endif()
    # Made again when the source tree has moved.
    if(NOT points_at STREQUAL "${PROJECT_SOURCE_DIR}/${folder}")
      file(REMOVE ${link})
      file(MAKE_DIRECTORY ${RUNESIEGE_LAYER_ROOTS}/${layer})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
endforeach()

# The include root of `layer` (engine, game or app) for `target`; PUBLIC, so what links the target whole
# (tests, benchmarks) sees it too.
function(runesiege_layer_includes target layer)
  if(NOT DEFINED RUNESIEGE_LAYER_ALLOWS_${layer})
    message(FATAL_ERROR "runesiege_layer_includes: ${target}: no layer named '${layer}'")
  endif()
  target_include_directories(${target} PUBLIC ${RUNESIEGE_LAYER_ROOTS}/${layer})
endfunction()

# The CI trees (debug, asan, fuzz) compile the sources in batches: the headers every source includes (the JSON
# library, the runtime, the reflection templates) are then read and instantiated once a batch instead of once a
# source, which takes the build's time down several times over. A batch is a folder's sources whose names start
# in the same third of the alphabet, so adding a file joins it to its own batch and never moves another file
# into a new one. Names in an unnamed namespace must therefore differ within such a batch. The release tree
# (and the Android build) compile each source on its own, which keeps every source's includes honest.
option(RUNESIEGE_UNITY "Compile each folder's sources in a few batches (unity build)" OFF)
function(runesiege_unity target)
  if(NOT RUNESIEGE_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
    get_filename_component(folder ${path} DIRECTORY)
    get_filename_component(name ${path} NAME)
    string(SUBSTRING ${name} 0 1 first)
    string(TOLOWER ${first} first)
    if(first MATCHES "[a-g]")
      set(third 1)
    elseif(first MATCHES "[h-o]")
      set(third 2)
    else()
      set(third 3)
    endif()
    string(MAKE_C_IDENTIFIER "${folder}_${third}" group)
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Components register themselves with the reflection registry from static initialisers in their own source
# files. Static libraries would let the linker drop those files, so every library of the game is linked whole
# into the programs: runesiege_add_library records it, runesiege_link_all links all of them.
# The layer of a library is the top folder it is made in.
function(runesiege_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${here}")
  runesiege_layer_includes(${name} ${layer})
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
  runesiege_unity(${name})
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

# Every header compiles on its own, seeing only what its layer may include: one small source per header,
# built by `cmake --build --preset debug --target check_headers` (not part of `all`). Call once, after every
# library has been added.
function(runesiege_add_header_check)
  # The outside libraries the layers' targets name, found again here (imported targets belong to the folder
  # that found them).
  find_package(nlohmann_json REQUIRED)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_image REQUIRED)
  find_package(SDL2_ttf REQUIRED)
  find_package(box2d REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
  pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  get_property(libs GLOBAL PROPERTY RUNESIEGE_LIBRARIES)
  set(engine_libs "")
  foreach(lib ${libs})
    if(lib MATCHES "^rs_engine_")
      list(APPEND engine_libs ${lib})
    endif()
  endforeach()
  set(checks "")
  foreach(layer engine game app)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${layer}/*.h)
    if(NOT headers)
      continue()
    endif()
    set(sources "")
    foreach(header ${headers})
      set(source ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
      set(text "#include \"${header}\"\n")
      if(EXISTS ${source})
        file(READ ${source} old)
      else()
        set(old "")
      endif()
      if(NOT old STREQUAL text)
        file(WRITE ${source} "${text}")
      endif()
      list(APPEND sources ${source})
    endforeach()
    add_library(runesiege_headers_${layer} OBJECT EXCLUDE_FROM_ALL ${sources})
    # Only the include root of the layer and the outside libraries its targets use.
    set_property(TARGET runesiege_headers_${layer} PROPERTY INCLUDE_DIRECTORIES "")
    runesiege_layer_includes(runesiege_headers_${layer} ${layer})
    foreach(lib ${engine_libs})
      target_link_libraries(runesiege_headers_${layer} PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_LINK_LIBRARIES>)
    endforeach()
    if(NOT layer STREQUAL "engine")
      target_link_libraries(runesiege_headers_${layer} PRIVATE $<TARGET_PROPERTY:rs_game,INTERFACE_LINK_LIBRARIES>)
    endif()
    if(layer STREQUAL "app")
      target_link_libraries(runesiege_headers_${layer}
                            PRIVATE $<TARGET_PROPERTY:runesiege_app,INTERFACE_LINK_LIBRARIES>)
    endif()
    target_link_libraries(runesiege_headers_${layer} PRIVATE runesiege_warnings)
    list(APPEND checks runesiege_headers_${layer})
  endforeach()
  add_custom_target(check_headers DEPENDS ${checks})
endfunction()
