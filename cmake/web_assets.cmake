# The browser's assets. The first download preloads into /assets what the first
# screens read at once: the tables, the catalog, the levels, the font the texts are
# set in (from the first frame on, read whole, not streamed) and every other asset
# up to BRACKENFOLD_WEB_PRELOAD_LIMIT bytes. Sounds, music and the build's
# pictures go beside the page into assets/, where the asset layer fetches them when
# they are first loaded (asset_reader_web.cpp). The pictures' SVG sources are not
# read at run time and are left out.
set(BRACKENFOLD_WEB_PRELOAD_LIMIT 262144 CACHE STRING "Largest asset, in bytes, in the first download")
set(BRACKENFOLD_WEB_PRELOAD_ALWAYS fonts/Andika-Regular.ttf)

function(brackenfold_web_assets target assets_dir page_dir)
  file(GLOB_RECURSE files RELATIVE ${assets_dir} CONFIGURE_DEPENDS ${assets_dir}/*)
  set(on_demand "")
  foreach(file ${files})
    file(SIZE ${assets_dir}/${file} size)
    if(file MATCHES "^art/")
      target_link_options(${target} PRIVATE "SHELL:--exclude-file ${assets_dir}/${file}")
    elseif(file MATCHES "^audio/" OR (size GREATER BRACKENFOLD_WEB_PRELOAD_LIMIT
                                      AND NOT file IN_LIST BRACKENFOLD_WEB_PRELOAD_ALWAYS))
      configure_file(${assets_dir}/${file} ${page_dir}/assets/${file} COPYONLY)
      target_link_options(${target} PRIVATE "SHELL:--exclude-file ${assets_dir}/${file}")
      list(APPEND on_demand ${file})
    else()
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets_dir}/${file})
    endif()
  endforeach()
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${assets_dir}@/assets")
  list(LENGTH on_demand count)
  message(STATUS "${target}: ${count} assets fetched on demand, and the build's pictures")

  # The pictures the build rasterises (the top level makes the game wait for
  # them) are found, like any asset the page lacks, by a fetch from assets/.
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_directory ${BRACKENFOLD_GENERATED_ASSET_DIR}
                             ${page_dir}/assets
                     VERBATIM)
endfunction()
