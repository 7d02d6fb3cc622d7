# Writes OUTPUT, a header defining TACIT_BUILD_IDENTITY: a hash of the sources the
# executables and the tier's module share and of the options they were built with. The
# executable loads only a module of the same identity. OUTPUT is rewritten only when the
# identity changes, so that nothing else is rebuilt.
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${SOURCE_DIR}/src/console/*" "${SOURCE_DIR}/src/interpreter/*"
     "${SOURCE_DIR}/src/program/*" "${SOURCE_DIR}/src/tier/*")
list(SORT sources)
set(digest "${OPTIONS}")
foreach(source IN LISTS sources)
  file(SHA256 "${source}" source_hash)
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
  string(APPEND digest "\n${name} ${source_hash}")
endforeach()
string(SHA256 identity "${digest}")
set(text "#pragma once\n#define TACIT_BUILD_IDENTITY \"tacit-tier ${identity}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
