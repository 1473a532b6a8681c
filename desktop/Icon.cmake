# The icon's PNGs, rendered from desktop/tavolin.svg with rsvg-convert at the sizes that menus,
# docks and window lists ask for, into TAVOLIN_ICON_DIR/<size>x<size>/tavolin.png. Included
# from the top level; ui/ renders them (tavolin_render_icons) and builds them into the program
# as its window icon, and desktop/ installs them into the hicolor theme.

set(TAVOLIN_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TAVOLIN_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

# Adds the commands that render the PNGs to the calling folder and lists them in `outVar`.
function(tavolin_render_icons outVar)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(svg ${PROJECT_SOURCE_DIR}/desktop/tavolin.svg)
  set(pngs)
  foreach(size ${TAVOLIN_ICON_SIZES})
    set(folder ${TAVOLIN_ICON_DIR}/${size}x${size})
    add_custom_command(
      OUTPUT ${folder}/tavolin.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
              --output=${folder}/tavolin.png ${svg}
      DEPENDS ${svg}
      COMMENT "Rendering the ${size} px icon"
      VERBATIM)
    list(APPEND pngs ${folder}/tavolin.png)
  endforeach()
  set(${outVar} ${pngs} PARENT_SCOPE)
endfunction()
