# Fails when a file of one library includes a header of another library that it does not link,
# directly or through the libraries it links: the libraries form the layers, and a layer calls
# only the layers below it. A header belongs to the library whose source has its name; a header
# without a source of its own belongs to the lowest library of its folder, or to the interface
# library that names it (whose backends, in its folder, implement it).
#   cmake -DROOT=<source folder> -DLAYERS=<file written at configure time> -P layer_order.cmake
# The layers file sets VORLAN_LAYERS (the library names) and, for each library L,
# L_DIR (its folder, relative to ROOT), L_SOURCES, L_LINKS (the libraries it links),
# L_HEADERS (the headers of an interface library, which has no sources) and L_IMPLEMENTS (the
# library whose header a second implementation of it implements, in its stead).

cmake_minimum_required(VERSION 3.25)
include(${LAYERS})

# The libraries a library reaches through its links, itself included.
function(reach library out)
  set(done "")
  set(todo ${library})
  while(todo)
    list(POP_FRONT todo next)
    if(next IN_LIST done)
      continue()
    endif()
    list(APPEND done ${next})
    list(APPEND todo ${${next}_LINKS})
  endwhile()
  set(${out} "${done}" PARENT_SCOPE)
endfunction()

foreach(library IN LISTS VORLAN_LAYERS)
  reach(${library} r)
  set(${library}_REACH "${r}")
  list(LENGTH r n)
  set(${library}_DEPTH ${n})
endforeach()

# Each source's library (and each header an interface library names), and each folder's lowest
# library.
foreach(library IN LISTS VORLAN_LAYERS)
  foreach(header IN LISTS ${library}_HEADERS)
    string(REGEX REPLACE "\\.h$" "" stem "${header}")
    string(MAKE_C_IDENTIFIER "${stem}" id)
    set(OWNER_${id} ${library})
  endforeach()
  foreach(source IN LISTS ${library}_SOURCES)
    string(REGEX REPLACE "\\.cpp$" "" stem "${source}")
    string(MAKE_C_IDENTIFIER "${stem}" id)
    set(OWNER_${id} ${library})
  endforeach()
  string(MAKE_C_IDENTIFIER "${${library}_DIR}" dir)
  if(${library}_HEADERS)
    set(IMPLEMENTED_BY_${library} ${${library}_DIR})
    continue() # an interface is never a folder's lowest library
  endif()
  if(${library}_IMPLEMENTS)
    continue() # nor is a second implementation of another library
  endif()
  if(NOT DEFINED LOWEST_${dir} OR ${library}_DEPTH LESS ${LOWEST_${dir}}_DEPTH)
    set(LOWEST_${dir} ${library})
  endif()
endforeach()

set(faults 0)
foreach(library IN LISTS VORLAN_LAYERS)
  set(files ${${library}_SOURCES})
  foreach(source IN LISTS ${library}_SOURCES)
    string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
    if(EXISTS "${ROOT}/${header}")
      list(APPEND files ${header})
    endif()
  endforeach()
  foreach(file IN LISTS files)
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE ".*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
      if(NOT EXISTS "${ROOT}/${name}")
        continue()
      endif()
      string(REGEX REPLACE "\\.h$" "" stem "${name}")
      string(MAKE_C_IDENTIFIER "${stem}" id)
      get_filename_component(folder "${name}" DIRECTORY)
      string(MAKE_C_IDENTIFIER "${folder}" dir)
      if(DEFINED OWNER_${id})
        set(owner ${OWNER_${id}})
      elseif(DEFINED LOWEST_${dir})
        set(owner ${LOWEST_${dir}})
      else()
        continue() # a header of no library (the tests' or the tools' own)
      endif()
      # An interface's headers are the contract of the backends beside it, which implement it.
      if(DEFINED IMPLEMENTED_BY_${owner} AND IMPLEMENTED_BY_${owner} STREQUAL ${library}_DIR)
        continue()
      endif()
      # A second implementation includes the headers of the library it stands in for.
      if(owner STREQUAL "${${library}_IMPLEMENTS}")
        continue()
      endif()
      if(NOT owner IN_LIST ${library}_REACH)
        message(SEND_ERROR "${file} (${library}) includes ${name} (${owner}), which it does not link")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes against the layer order")
endif()
list(LENGTH VORLAN_LAYERS n)
message(STATUS "${n} libraries checked")
