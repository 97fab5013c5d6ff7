# The pictures are drawn as SVG under assets/art and rasterised at build time, so the
# repo holds only their sources. The PNGs go to the generated-assets folder, where the
# asset catalog looks for a file the shipped folder lacks, under the same relative
# path: assets/art/Pictures/Logo.svg -> <build>/generated-assets/Pictures/Logo.png.
# Each is drawn at the 1920x1080 reference size and at twice that (name@2x.png) for
# HiDPI screens; the buttons' icons under Icons/ are squares of 256 px (and 512), small
# enough for the interface's shared atlas page.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(art_root ${CMAKE_SOURCE_DIR}/assets/art)
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${art_root}/*.svg)
set(generated_pictures "")
foreach(svg ${art_sources})
  file(RELATIVE_PATH relative ${art_root} ${svg})
  string(REGEX REPLACE "\\.svg$" "" stem ${relative})
  get_filename_component(folder ${BRACKENFOLD_GENERATED_ASSET_DIR}/${stem} DIRECTORY)
  if(relative MATCHES "^Icons/")
    set(base_width 256)
    set(base_height 256)
  else()
    set(base_width 1920)
    set(base_height 1080)
  endif()
  foreach(scale 1 2)
    math(EXPR width "${base_width} * ${scale}")
    math(EXPR height "${base_height} * ${scale}")
    if(scale EQUAL 1)
      set(png ${BRACKENFOLD_GENERATED_ASSET_DIR}/${stem}.png)
    else()
      set(png ${BRACKENFOLD_GENERATED_ASSET_DIR}/${stem}@${scale}x.png)
    endif()
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${RSVG_CONVERT} --width ${width} --height ${height} --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rasterising ${relative} at ${width}x${height}"
      VERBATIM)
    list(APPEND generated_pictures ${png})
  endforeach()
endforeach()
add_custom_target(brackenfold_pictures ALL DEPENDS ${generated_pictures})
