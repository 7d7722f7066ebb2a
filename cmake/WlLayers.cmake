# The package's layers, lowest first. A layer is one folder under webloom/; WL_USES_<folder> names the
# layers it builds on directly, all of them earlier in the list. A file may include its own
# folder and whatever its layer builds on, directly or through others, and nothing else: the
# build refuses an include upwards or sideways (WlCheckLayers.cmake), so the folder graph
# stays free of cycles. Included by the main build, the fuzz build and the layer check, so
# the package's folders and sources are listed here only.
set(WL_LAYERS vcl vcl/graphics text scripts style core content forms server package design/bitmaps
              design)

set(WL_USES_vcl "")                          # the class-library base
set(WL_USES_vcl/graphics vcl)                # the class library's drawing extension
set(WL_USES_text vcl)                        # HTML text helpers
set(WL_USES_scripts text)                    # script components
set(WL_USES_style text)                      # fonts and the style optimizer
set(WL_USES_core scripts style)              # the component model, containers, page, panel
set(WL_USES_content core)                    # links, text, images, applets
set(WL_USES_forms core)                      # HTML forms and inputs
set(WL_USES_server core vcl/graphics)        # the CGI gateway, server images
set(WL_USES_package content forms server)    # the package unit: the named class list of stored forms
set(WL_USES_design/bitmaps vcl)             # palette pictures written as text, encoded as BMP and ICO
set(WL_USES_design package vcl/graphics design/bitmaps)  # design time: previews, checks, palette

# WL_LIBS_<folder>, where set, names the libraries a layer links; they reach its programs
# through the package. The drawing extension alone links FreeType, fontconfig and giflib,
# so the base units stay free of them; the server layer links libfcgi. (The layer check runs this file as a script and
# needs no libraries.)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_package(Freetype REQUIRED)
  find_package(Fontconfig REQUIRED)
  find_package(GIF REQUIRED)
  set(WL_LIBS_vcl/graphics Freetype::Freetype Fontconfig::Fontconfig GIF::GIF)
  # FastCGI through Debian's libfcgi (libfcgi-dev has no pkg-config file).
  find_library(FCGI_LIBRARY fcgi REQUIRED)
  set(WL_LIBS_server GIF::GIF ${FCGI_LIBRARY})  # server images' GIF writer; FastCGI
  find_package(PNG REQUIRED)
  # The check measures text as the browser shapes it, with HarfBuzz.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(WL_HARFBUZZ REQUIRED IMPORTED_TARGET GLOBAL harfbuzz)
  # Design time alone: pictures of painted forms (libpng) and text metrics (HarfBuzz). The
  # run-time layers below link neither.
  set(WL_LIBS_design PNG::PNG PkgConfig::WL_HARFBUZZ)
endif()

get_filename_component(WL_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# The package's folder, which is also its include prefix: "webloom/core/WlPage.h" names
# ${WL_ROOT}/webloom/core/WlPage.h, in the source tree as once installed.
set(WL_PACKAGE_DIR ${WL_ROOT}/webloom)

# The target name of a layer: wl_vcl, wl_vcl_graphics, wl_core, ...
function(wl_layer_target layer out)
  string(REPLACE "/" "_" name "wl_${layer}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# The sources of one layer: the .cpp files directly in its folder (a sub-folder is a layer
# of its own).
function(wl_layer_sources layer out)
  file(GLOB sources CONFIGURE_DEPENDS ${WL_PACKAGE_DIR}/${layer}/*.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The libraries of every layer.
function(wl_package_libs out)
  set(all "")
  foreach(layer ${WL_LAYERS})
    list(APPEND all ${WL_LIBS_${layer}})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Every source of the package.
function(wl_package_sources out)
  set(all "")
  foreach(layer ${WL_LAYERS})
    wl_layer_sources(${layer} sources)
    list(APPEND all ${sources})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
