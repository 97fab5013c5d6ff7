# The pictures are drawn as SVG under assets/art and rasterised at build time, so the
# repo holds only their sources. The PNGs go to the generated-assets folder, where the
# asset catalog looks for a file the shipped folder lacks, under the same relative
# path: assets/art/Pictures/Logo.svg -> <build>/generated-assets/Pictures/Logo.png.
# Each is drawn at the 1920x1080 reference size (icons at the width and height their
# SVG declares, their biggest drawn size on a 2560x1440 screen) and at
# twice that (name@2x.png) for HiDPI screens.
# The logo screen is the picture every start waits for (in the browser, before
# the title can be played): it keeps its size, and so its sharp edges, but goes
# down to 256 colours without dithering, a third of the bytes, its colours
# within a few steps of the drawing's.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PNGQUANT pngquant REQUIRED)
set(BRACKENFOLD_PALETTE_PICTURES Pictures/Logo)

set(art_root ${CMAKE_SOURCE_DIR}/assets/art)
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${art_root}/*.svg)
set(generated_pictures "")
foreach(svg ${art_sources})
  file(RELATIVE_PATH relative ${art_root} ${svg})
  string(REGEX REPLACE "\\.svg$" "" stem ${relative})
  get_filename_component(folder ${BRACKENFOLD_GENERATED_ASSET_DIR}/${stem} DIRECTORY)
  set(base_width 1920)
  set(base_height 1080)
  foreach(scale 1 2)
    math(EXPR width "${base_width} * ${scale}")
    math(EXPR height "${base_height} * ${scale}")
    if(scale EQUAL 1)
      set(png ${BRACKENFOLD_GENERATED_ASSET_DIR}/${stem}.png)
    else()
      set(png ${BRACKENFOLD_GENERATED_ASSET_DIR}/${stem}@${scale}x.png)
    endif()
    # Icons (the title's under Pictures/Icons, the puzzle interface's under Icons)
    # keep the size their SVG's width and height declare; the screens take the
    # reference's.
    if(relative MATCHES "^(Pictures/)?Icons/")
      set(size_arguments --zoom ${scale})
    else()
      set(size_arguments --width ${width} --height ${height})
    endif()
    set(palette_command "")
    if(stem IN_LIST BRACKENFOLD_PALETTE_PICTURES)
      set(palette_command COMMAND ${PNGQUANT} --nofs --speed 1 --strip --force --output ${png} -- ${png})
    endif()
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${RSVG_CONVERT} ${size_arguments} --output ${png} ${svg}
      ${palette_command}
      DEPENDS ${svg}
      COMMENT "Rasterising ${relative} at ${width}x${height}"
      VERBATIM)
    list(APPEND generated_pictures ${png})
  endforeach()
endforeach()
# The loading pictures come small as well, for the save slots' cards: the same
# drawing, so a child knows the place of their game from the loading screen.
foreach(svg ${art_sources})
  file(RELATIVE_PATH relative ${art_root} ${svg})
  if(NOT relative MATCHES "^Pictures/Loading/")
    continue()
  endif()
  get_filename_component(name ${svg} NAME_WE)
  set(folder ${BRACKENFOLD_GENERATED_ASSET_DIR}/Pictures/Loading/Small)
  foreach(scale 1 2)
    math(EXPR width "320 * ${scale}")
    math(EXPR height "180 * ${scale}")
    if(scale EQUAL 1)
      set(png ${folder}/${name}.png)
    else()
      set(png ${folder}/${name}@${scale}x.png)
    endif()
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${RSVG_CONVERT} --width ${width} --height ${height} --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rasterising ${relative} small at ${width}x${height}"
      VERBATIM)
    list(APPEND generated_pictures ${png})
  endforeach()
endforeach()
add_custom_target(brackenfold_pictures ALL DEPENDS ${generated_pictures})
