# Checks the include lines of every source under SRC against the folder order:
# a file includes headers of its own folder or of folders before it, and the
# core folders never include Qt. Prints one line per fault and fails on any.
#   cmake -DSRC=<src folder> -P check_layers.cmake
if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<src folder> -P check_layers.cmake")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

# The order, innermost first. The core ends with editing; the folders after
# it hold the programs and their Qt parts.
set(order common worker model persist workbook rules reports scheduler exchange editing
          profile cloud ui cli server app)
set(last_core editing)
list(FIND order ${last_core} last_core_rank)
# Folders of one rank may not include each other: the command line and the
# widgets stand side by side.
# The server stands beside them too, on the core alone.
set(rank_of_cli 12)
set(rank_of_ui 12)
set(rank_of_server 12)
set(rank_of_app 13)

function(folder_rank folder out)
  if(DEFINED rank_of_${folder})
    set(${out} ${rank_of_${folder}} PARENT_SCOPE)
  else()
    list(FIND order ${folder} r)
    set(${out} ${r} PARENT_SCOPE)
  endif()
endfunction()

file(GLOB folders RELATIVE ${SRC} ${SRC}/*)
set(faults 0)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${SRC}/${folder})
    continue()
  endif()
  folder_rank(${folder} own)
  if(own EQUAL -1)
    message("${folder}/: a folder the order does not name; add it to the order")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SRC}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" target "${line}")
      if(own LESS_EQUAL last_core_rank AND line MATCHES "<Q[A-Za-z]*[/>]")
        message("${source}: includes ${target}; the core never includes Qt")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      if(NOT target MATCHES "^([a-z_]+)/")
        continue()
      endif()
      set(to ${CMAKE_MATCH_1})
      if(to STREQUAL folder OR NOT IS_DIRECTORY ${SRC}/${to})
        continue()
      endif()
      folder_rank(${to} theirs)
      if(theirs EQUAL -1 OR NOT theirs LESS own)
        message("${source}: includes ${target}, but ${to}/ does not come before ${folder}/")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the folder order")
endif()
message("layers one way: no include against the folder order")
