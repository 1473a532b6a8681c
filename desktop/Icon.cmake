# The icon's PNGs, rendered from desktop/tavolin.svg with rsvg-convert at the sizes that menus,
# docks and window lists ask for, into TAVOLIN_ICON_DIR/<size>x<size>/tavolin.png. Included
# from the top level; ui/ renders them (tavolin_render_icons) and builds the small ones into
# the program as its window icon (tavolin_window_icon_pixels), and desktop/ installs them all
# into the hicolor theme.

set(TAVOLIN_ICON_SIZES 16 22 24 32 48 64 128 256)
# The sizes built into the program as its window icon: a title bar's and a task switcher's.
# The desktop reads the others from the hicolor theme, through the menu entry.
set(TAVOLIN_WINDOW_ICON_SIZES 16 32 48)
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

# Adds the commands that write the window icon's sizes as raw pixels, 8-bit RGBA, row by row
# from the top, without alpha premultiplied ("convert" of ImageMagick), into
# TAVOLIN_ICON_DIR/<size>x<size>/tavolin.rgba, and lists them in `outVar`. The program builds
# its icon from these bytes without an image decoder: Qt's PNG reader first looks through
# every image format plugin, which cost the start about a tenth of its instructions.
function(tavolin_window_icon_pixels outVar)
  find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
  set(files)
  foreach(size ${TAVOLIN_WINDOW_ICON_SIZES})
    set(folder ${TAVOLIN_ICON_DIR}/${size}x${size})
    add_custom_command(
      OUTPUT ${folder}/tavolin.rgba
      COMMAND ${IMAGEMAGICK_CONVERT} ${folder}/tavolin.png -depth 8 RGBA:${folder}/tavolin.rgba
      DEPENDS ${folder}/tavolin.png
      COMMENT "Writing the ${size} px window icon's pixels"
      VERBATIM)
    list(APPEND files ${folder}/tavolin.rgba)
  endforeach()
  set(${outVar} ${files} PARENT_SCOPE)
endfunction()
