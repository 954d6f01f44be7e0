# What the browser build adds to the one CMake project: compile and link
# options for emscripten, the library targets as the static-only installs
# of tools/web/build-libs.sh name them, and the static page folder
# build/web/dist (page, module, assets, language packs, manifest, service
# worker), made by tools/web/finish-page.py.

# The unit tests build for node (./run test-web); the benchmarks stay on the desktop.
set(QUILLMERE_BENCH OFF CACHE BOOL "" FORCE)

# Exceptions are off by default in emscripten; the game relies on them.
# WebAssembly's own exceptions make a smaller and faster module than
# emulating them through JavaScript.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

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
  # The linker writes the module here; tools/web/finish-page.py names its
  # files by their hash in the page folder.
  set(module ${CMAKE_BINARY_DIR}/module)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${module})
  find_file(QUILL_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  get_filename_component(quill_icu_data_name ${QUILL_ICU_DATA} NAME)

  # The text faces cut down to the letters the texts use, with a margin.
  set(fonts ${CMAKE_BINARY_DIR}/fonts)
  add_custom_command(OUTPUT ${fonts}/DejaVuSans.ttf ${fonts}/DejaVuSans-Bold.ttf
    COMMAND ${QUILL_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/subset-text-fonts.py ${CMAKE_SOURCE_DIR}/assets ${fonts}
            ${QUILL_FONT_REGULAR} ${QUILL_FONT_BOLD}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/subset-text-fonts.py ${QUILL_FONT_REGULAR} ${QUILL_FONT_BOLD}
            ${quill_shipped_texts}
    COMMENT "Cutting the text fonts down for the page" VERBATIM)
  add_custom_target(quill_text_fonts DEPENDS ${fonts}/DejaVuSans.ttf ${fonts}/DejaVuSans-Bold.ttf)
  add_dependencies(${target} quill_text_fonts)

  # Only the first-run language's riddles, texts and thumbnails come with the
  # first download; every other language is a pack of its own (finish-page.py).
  file(READ ${CMAKE_SOURCE_DIR}/assets/settings.json settings)
  string(JSON language_count LENGTH "${settings}" dataManager Languages)
  math(EXPR last "${language_count} - 1")
  set(excluded "")
  foreach(index RANGE ${last})
    string(JSON language GET "${settings}" dataManager Languages ${index})
    if(NOT language STREQUAL "english")
      set(riddles ${CMAKE_SOURCE_DIR}/assets/Resources/Riddles.${language}.json)
      list(APPEND excluded "SHELL:--exclude-file ${riddles}"
                           "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/Resources/Strings/${language}.json")
      # Its categories' thumbnails travel in its pack too.
      if(EXISTS ${riddles})
        file(READ ${riddles} content)
        string(JSON category_count ERROR_VARIABLE no_categories LENGTH "${content}" tasksData)
        if(NOT no_categories AND category_count GREATER 0)
          math(EXPR last_category "${category_count} - 1")
          foreach(category RANGE ${last_category})
            string(JSON name GET "${content}" tasksData ${category} name)
            foreach(kind svg png)
              if(EXISTS ${CMAKE_SOURCE_DIR}/assets/Resources/Thumbnail/${name}.${kind})
                list(APPEND excluded "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/Resources/Thumbnail/${name}.${kind}")
              endif()
            endforeach()
          endforeach()
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${riddles})
      endif()
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/settings.json)

  # Preloaded files are no link inputs of their own.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${QUILL_EMOJI_FONT} ${fonts}/DejaVuSans.ttf
                                                             ${fonts}/DejaVuSans-Bold.ttf)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sFETCH=1
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','cwrap','UTF8ToString','addRunDependency','removeRunDependency']
    -sEXPORTED_FUNCTIONS=['_main','_quillmere_drive','_quillmere_back','_quillmere_background','_quillmere_language_fetched']
    # What this SDL2 calls from JavaScript; in a file, since "$" fares badly through CMake and Ninja.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json
    # Every byte is downloaded on a phone: the smaller allocator, and none of
    # the code for running elsewhere than a page. (-Oz saves 1% of the
    # download and costs a third more time to the start menu.)
    -sMALLOC=emmalloc
    -sENVIRONMENT=web
    ${excluded}
    # The fonts come with the page: a phone has no DejaVu of its own. SHELL:
    # keeps CMake from merging the repeated option.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/assets/Fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/assets/Fonts/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${QUILL_ICU_DATA}@/assets/Icu/${quill_icu_data_name}"
    "SHELL:--preload-file ${QUILL_EMOJI_FONT}@/assets/Fonts/NotoColorEmoji.ttf")
  # The page folder: ./run web-dist builds quillmere_page.
  file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  # The game's own pages (the privacy notice) are opened from the page folder.
  file(GLOB shipped_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Privacy/*)
  add_custom_command(OUTPUT ${dist}/index.html ${dist}/sw.js
    COMMAND ${QUILL_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/finish-page.py ${module} ${CMAKE_SOURCE_DIR}/web
            ${CMAKE_SOURCE_DIR}/assets ${dist}
    DEPENDS ${target} ${CMAKE_SOURCE_DIR}/tools/web/finish-page.py ${page_sources} ${shipped_pages}
            ${quill_shipped_texts}
            ${CMAKE_SOURCE_DIR}/assets/Resources/Backgrounds/paper.svg ${CMAKE_SOURCE_DIR}/assets/Resources/UI/logo.svg
            ${CMAKE_SOURCE_DIR}/assets/Resources/UI/logo_dark.svg
    COMMENT "Making the page folder" VERBATIM)
  add_custom_target(quillmere_page ALL DEPENDS ${dist}/index.html ${dist}/sw.js)
endfunction()
