# cmake -DSOURCE_DIR=<src> -DLAYERS=core|patients|... -P CheckLayers.cmake
# (or include() it with SOURCE_DIR and LAYERS set, LAYERS a list).
#
# The subsystem folders stand in layers, lowest first: a file may include the
# headers of its own folder and of the folders before it, never of a folder
# after it, so no two folders need each other and the libraries link in one
# order.  A form opens a form of a higher folder by its name
# (orvan::ui::openFormModal) and tells its opener things by a signal.
# Folders not in the list (platform, app) are not checked here.  Any finding
# fails.
string(REPLACE "|" ";" orvan_layers "${LAYERS}")
file(GLOB_RECURSE orvan_layer_files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(orvan_layer_findings "")
foreach(f ${orvan_layer_files})
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  get_filename_component(dir "${rel}" DIRECTORY)
  list(FIND orvan_layers "${dir}" own)
  if(own LESS 0)
    continue()
  endif()
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(inc "${CMAKE_MATCH_1}")
    get_filename_component(idir "${inc}" DIRECTORY)
    list(FIND orvan_layers "${idir}" theirs)
    if(theirs GREATER own)
      list(APPEND orvan_layer_findings "${rel} includes ${inc} (${idir} stands above ${dir})")
    endif()
  endforeach()
endforeach()

if(orvan_layer_findings)
  string(REPLACE ";" "\n  " text "${orvan_layer_findings}")
  string(REPLACE ";" " < " order "${orvan_layers}")
  message(FATAL_ERROR "A subsystem folder includes one above it:\n  ${text}\n"
    "The folders build on each other in this order: ${order}. Open a form of a higher folder by its "
    "name (orvan::ui::openFormModal, registered in src/app/ProgramForms.cpp), let a form tell its opener "
    "by a signal, or move a shared rule down to the lower folder.")
endif()
