# Holds the sources of one folder to the dependencies their library may have. Run as a script:
#
#   cmake -DSOURCE_DIR=<folder> -DALLOWED_DIRS=<a|b> -DQT_HEADERS=<qt6 include folder>
#         -DQT_MODULES=<Core|Gui> -DTARGET_INCLUDE_DIRS=<a|b> -DPROJECT_DIR=<root>
#         -P CheckIncludes.cmake
#
# (lists separated by "|", as a test command line cannot carry ";"). It fails, naming each one,
# when
#   - a source of SOURCE_DIR includes a project header ("...") found in none of ALLOWED_DIRS;
#   - a source includes a Qt header (<QClass> or <QtModule/...>) of a module not in QT_MODULES;
#   - the target's include folders (TARGET_INCLUDE_DIRS) hold a folder of the project other than
#     ALLOWED_DIRS, which would let such an include compile.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR ALLOWED_DIRS QT_HEADERS QT_MODULES PROJECT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckIncludes.cmake: ${var} is not set")
  endif()
endforeach()
foreach(var ALLOWED_DIRS QT_MODULES TARGET_INCLUDE_DIRS)
  string(REPLACE "|" ";" ${var} "${${var}}")
endforeach()

set(problems)
list(JOIN QT_MODULES ", " modules)

file(GLOB sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT sources)
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH name ${PROJECT_DIR} ${source})
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      set(found FALSE)
      foreach(dir ${SOURCE_DIR} ${ALLOWED_DIRS})
        if(EXISTS ${dir}/${header})
          set(found TRUE)
        endif()
      endforeach()
      if(NOT found)
        list(APPEND problems "${name}: \"${header}\" is not a header of this library or of its allowed dependencies")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<Qt([A-Za-z]+)(/[^>]*)?>")
      set(module ${CMAKE_MATCH_1})
      set(header "Qt${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
      if(NOT module IN_LIST QT_MODULES)
        list(APPEND problems "${name}: <${header}> belongs to Qt ${module}")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z0-9_]+)>")
      set(header ${CMAKE_MATCH_1})
      set(found FALSE)
      foreach(module ${QT_MODULES})
        if(EXISTS ${QT_HEADERS}/Qt${module}/${header})
          set(found TRUE)
        endif()
      endforeach()
      if(NOT found)
        list(APPEND problems "${name}: <${header}> is not a header of Qt ${modules}")
      endif()
    endif()
  endforeach()
endforeach()

file(REAL_PATH ${PROJECT_DIR} root)
set(allowed_real)
foreach(dir ${SOURCE_DIR} ${ALLOWED_DIRS})
  file(REAL_PATH ${dir} real)
  list(APPEND allowed_real ${real})
endforeach()
foreach(dir ${TARGET_INCLUDE_DIRS})
  file(REAL_PATH ${dir} real)
  string(FIND "${real}/" "${root}/src/" at)
  if(at EQUAL 0 AND NOT real IN_LIST allowed_real)
    list(APPEND problems "include folder ${dir} is not one of the allowed dependencies")
  endif()
endforeach()

list(LENGTH problems count)
if(count GREATER 0)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${count} forbidden includes in ${SOURCE_DIR}:\n  ${text}")
endif()
message(STATUS "Includes of ${SOURCE_DIR}: only its allowed dependencies")
