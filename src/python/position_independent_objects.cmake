# tacit's own objects are made for executables (thread-locals in the local-exec model, no
# interposition), which keeps the interpreter fast but cannot go into a module that Python
# loads. position_independent_objects(OUT TARGET) compiles the sources of a static library
# TARGET again, and of the object sets it takes in, as position-independent object
# libraries with hidden symbols, and sets OUT to their names: one list of sources still.
function(position_independent_objects out target)
  set(copies "${target}_pic")
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(own_sources)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<TARGET_OBJECTS:(.+)>$")
      position_independent_objects(taken_in ${CMAKE_MATCH_1})
      list(APPEND copies ${taken_in})
    else()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}")
      list(APPEND own_sources "${source}")
    endif()
  endforeach()
  add_library(${target}_pic OBJECT EXCLUDE_FROM_ALL ${own_sources})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    get_target_property(value ${target} ${property})
    if(value)
      set_property(TARGET ${target}_pic PROPERTY ${property} "${value}")
    endif()
  endforeach()
  # What the libraries it links give its compiles, without linking them.
  get_target_property(linked ${target} LINK_LIBRARIES)
  foreach(library IN LISTS linked)
    if(TARGET ${library})
      target_include_directories(${target}_pic
        PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${target}_pic
        PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_DEFINITIONS>)
    endif()
  endforeach()
  # Generated headers (the build identity) come before the sources that include them.
  get_target_property(dependencies ${target} MANUALLY_ADDED_DEPENDENCIES)
  if(dependencies)
    add_dependencies(${target}_pic ${dependencies})
  endif()
  set_target_properties(${target}_pic PROPERTIES POSITION_INDEPENDENT_CODE ON
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set(${out} ${copies} PARENT_SCOPE)
endfunction()
