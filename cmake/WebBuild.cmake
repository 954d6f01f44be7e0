# What the browser build adds to the one CMake project: compile and link
# options for emscripten, the library targets as the static-only installs
# of tools/web/build-libs.sh name them, and the static page folder
# build/web/dist (page, module, assets, manifest, service worker).

# The unit tests build for node (./run test-web); the benchmarks stay on the desktop.
set(QUILLMERE_BENCH OFF CACHE BOOL "" FORCE)

# Exceptions are off by default in emscripten; the game relies on them.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# freetype draws the emoji font's PNG pictures; libpng and zlib come from
# the same prefix. FindFreetype names freetype alone, so they are added to it.
find_package(PNG REQUIRED)
function(quill_web_link_freetype_png)
  if(TARGET Freetype::Freetype)
    set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES PNG::PNG)
  endif()
endfunction()

# SDL2_image's static config asks for JPEG even with its stb loaders.
foreach(dependency JPEG)
  if(NOT TARGET ${dependency}::${dependency})
    add_library(${dependency}::${dependency} INTERFACE IMPORTED)
  endif()
  set(${dependency}_FOUND TRUE)
endforeach()

function(quill_web_alias_static_targets)
  quill_web_link_freetype_png()
  foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static"
               "SDL2_image::SDL2_image;SDL2_image::SDL2_image-static" "SDL2_mixer::SDL2_mixer;SDL2_mixer::SDL2_mixer-static")
    list(GET pair 0 wanted)
    list(GET pair 1 static)
    if(NOT TARGET ${wanted} AND TARGET ${static})
      add_library(${wanted} INTERFACE IMPORTED)
      target_link_libraries(${wanted} INTERFACE ${static})
    endif()
  endforeach()
endfunction()

function(quill_web_page target)
  set(dist ${CMAKE_BINARY_DIR}/dist)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${dist})
  find_file(QUILL_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  find_file(QUILL_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  get_filename_component(quill_icu_data_name ${QUILL_ICU_DATA} NAME)
  # Preloaded files are no link inputs of their own.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${QUILL_EMOJI_FONT})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sFETCH=1
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','cwrap','UTF8ToString','addRunDependency','removeRunDependency']
    -sEXPORTED_FUNCTIONS=['_main','_quillmere_drive','_quillmere_back','_quillmere_background']
    # What this SDL2 calls from JavaScript; in a file, since "$" fares badly through CMake and Ninja.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json
    # The fonts come with the page: a phone has no DejaVu of its own. SHELL:
    # keeps CMake from merging the repeated option.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${QUILL_FONT_REGULAR}@/assets/Fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${QUILL_FONT_BOLD}@/assets/Fonts/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${QUILL_ICU_DATA}@/assets/Icu/${quill_icu_data_name}"
    "SHELL:--preload-file ${QUILL_EMOJI_FONT}@/assets/Fonts/NotoColorEmoji.ttf")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web ${dist}
    COMMAND ${CMAKE_COMMAND} -DDIST=${dist} -P ${CMAKE_SOURCE_DIR}/cmake/WebVersion.cmake
    VERBATIM)
endfunction()
