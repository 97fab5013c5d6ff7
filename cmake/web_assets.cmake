# The browser's assets: the first download preloads every asset up to
# BRACKENFOLD_WEB_PRELOAD_LIMIT bytes into /assets; larger ones (music, later) are
# copied beside the page into assets/, where the asset layer fetches them when
# they are first loaded (asset_reader_web.cpp).
set(BRACKENFOLD_WEB_PRELOAD_LIMIT 262144 CACHE STRING "Largest asset, in bytes, in the first download")

function(brackenfold_web_assets target assets_dir page_dir)
  file(GLOB_RECURSE files RELATIVE ${assets_dir} CONFIGURE_DEPENDS ${assets_dir}/*)
  set(on_demand "")
  foreach(file ${files})
    file(SIZE ${assets_dir}/${file} size)
    if(size GREATER BRACKENFOLD_WEB_PRELOAD_LIMIT)
      configure_file(${assets_dir}/${file} ${page_dir}/assets/${file} COPYONLY)
      target_link_options(${target} PRIVATE "SHELL:--exclude-file ${assets_dir}/${file}")
      list(APPEND on_demand ${file})
    else()
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets_dir}/${file})
    endif()
  endforeach()
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${assets_dir}@/assets")
  list(JOIN on_demand ", " listed)
  message(STATUS "${target}: assets fetched on demand: ${listed}")
endfunction()
