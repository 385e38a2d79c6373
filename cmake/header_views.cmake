# A header view: a folder of the build tree that shows chosen files or
# folders of the source tree under their own paths (as links to them), and
# nothing else. A target whose include directory is a view can include only
# what the view shows: an include of any other header of the tree fails to
# build. Sets <name>_DIR to the view's folder.
function(vga400_header_view name)
  set(view ${CMAKE_BINARY_DIR}/header_views/${name})
  foreach(path ${ARGN})
    get_filename_component(parent ${view}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${view}/${path} SYMBOLIC)
  endforeach()
  set(${name}_DIR ${view} PARENT_SCOPE)
endfunction()
