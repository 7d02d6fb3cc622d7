# The playground's engine: the reader, the interpreter, the checker and the debugger's run
# engine as WebAssembly modules for the page's Web Worker, left with the worker script in
# build-wasm/playground/ by the `playground` target (the page's own files join them there).

# Debian's Emscripten runs its optimiser under node, which looks for Debian's acorn only
# where Debian keeps its modules.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set_target_properties(tacit tacit-debug PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_CXX_LINKER_LAUNCHER}")

set(playground_dir "${CMAKE_BINARY_DIR}/playground")
# Memory grows as the run needs it, up to all a 32-bit module can address: the call
# stack's region and the vectors' budget are what tacit's are.
set(playground_memory -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB)
set(playground_module_options ${playground_memory} -sMODULARIZE=1 -lembind -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS']")

# tacit itself, for node, on the machine's files: what bench/ times and what the end-to-end
# cases run against, so that the module's engine is held to the native one's output.
target_link_options(tacit PRIVATE ${playground_memory} -sNODERAWFS=1 -sENVIRONMENT=node
                    -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)
# Its session engine runs on a thread of its own; the page's debugger drives it otherwise.
set_target_properties(tacit-debug PROPERTIES EXCLUDE_FROM_ALL ON)

# The language server's hover, for the page's help on a mnemonic or a name. Its JSON is
# that of the header-only library the servers use, taken from the machine's headers alone;
# without it the worker answers every hover with nothing.
find_path(nlohmann_include nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
set(engine_sources src/playground/engine_bindings.cpp)
set(engine_libraries tacit_debug)
if(nlohmann_include)
  set(json_include "${CMAKE_BINARY_DIR}/json-include")
  file(MAKE_DIRECTORY "${json_include}")
  file(CREATE_LINK "${nlohmann_include}/nlohmann" "${json_include}/nlohmann" SYMBOLIC)
  add_library(tacit_hover STATIC src/lsp/document.cpp src/lsp/program_outline.cpp
              src/lsp/name_at.cpp src/lsp/text_range.cpp src/lsp/statement_help.cpp
              src/lsp/hover.cpp)
  target_include_directories(tacit_hover SYSTEM PUBLIC "${json_include}")
  target_link_libraries(tacit_hover PUBLIC tacit_check)
  list(APPEND engine_sources src/playground/hover_bindings.cpp)
  list(APPEND engine_libraries tacit_hover)
  set(hover_summary "the language server's, from ${nlohmann_include}/nlohmann")
else()
  set(hover_summary "left out: nlohmann_json's headers not found (Debian: nlohmann-json3-dev)")
endif()
add_feature_info("Playground hover help" nlohmann_include "${hover_summary}")

# A module of the playground, `sources` linked to `libraries` with the options after those,
# made by the factory `export_name`, twice: playground-NAME (tacit-NAME.js and .wasm) for the
# page's worker, and playground-NAME-node (tacit-NAME-node.js, in one file) for the tests
# under node, where an instance that ends leaves the process and its other instances alone.
function(add_playground_module name export_name sources libraries)
  foreach(target playground-${name} playground-${name}-node)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${libraries})
    target_link_options(${target} PRIVATE ${playground_module_options}
                        -sEXPORT_NAME=${export_name} ${ARGN})
  endforeach()
  set_target_properties(playground-${name} PROPERTIES OUTPUT_NAME tacit-${name}
                        RUNTIME_OUTPUT_DIRECTORY "${playground_dir}")
  target_link_options(playground-${name} PRIVATE -sENVIRONMENT=web,worker)
  set_target_properties(playground-${name}-node PROPERTIES OUTPUT_NAME tacit-${name}-node)
  target_link_options(playground-${name}-node PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1
                      -sNODEJS_CATCH_EXIT=0 -sNODEJS_CATCH_REJECTION=0)
endfunction()

# The module the worker loads: a run as tacit makes it, the profile, the checker, the help.
add_playground_module(engine createTacitEngine "${engine_sources}" "${engine_libraries}")

# The debugger's module: the session engine unwinds its runs by exceptions, which the run's
# module goes without for speed, so its libraries are built again with them; its program's
# thread is a fiber, on Asyncify (see green_threads.cpp).
set(unwinding_library "")
foreach(library tacit_core tacit_check tacit_debug)
  get_target_property(sources ${library} SOURCES)
  add_library(${library}_unwinding STATIC EXCLUDE_FROM_ALL ${sources})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS)
    get_target_property(values ${library} ${property})
    if(values)
      set_property(TARGET ${library}_unwinding PROPERTY ${property} ${values})
    endif()
  endforeach()
  target_include_directories(${library}_unwinding PUBLIC src)
  target_compile_options(${library}_unwinding PRIVATE -fexceptions)
  add_dependencies(${library}_unwinding build_identity)
  # Each on the one before, as the originals are.
  target_link_libraries(${library}_unwinding PUBLIC ${unwinding_library})
  set(unwinding_library ${library}_unwinding)
endforeach()

add_playground_module(debugger createTacitDebugger
                      "src/playground/debug_bindings.cpp;src/playground/green_threads.cpp"
                      tacit_debug_unwinding -fexceptions -sASYNCIFY=1 -Wl,--wrap=pthread_create
                      -Wl,--wrap=pthread_cond_wait -Wl,--wrap=pthread_join)
target_compile_options(playground-debugger PRIVATE -fexceptions)
target_compile_options(playground-debugger-node PRIVATE -fexceptions)

# The worker and what it shares with the tests under node.
set(worker_scripts tacit-worker.js tacit-runs.js)
set(worker_copies "")
foreach(script ${worker_scripts})
  add_custom_command(
    OUTPUT "${playground_dir}/${script}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/src/playground/${script}"
            "${playground_dir}/${script}"
    DEPENDS "${PROJECT_SOURCE_DIR}/src/playground/${script}"
    VERBATIM)
  list(APPEND worker_copies "${playground_dir}/${script}")
endforeach()
add_custom_target(playground ALL DEPENDS ${worker_copies})
add_dependencies(playground playground-engine playground-debugger)

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests/wasm)
endif()

# The page, bundled into the same folder, and its tests in a browser.
set(PLAYGROUND_OUTPUT_DIR "${playground_dir}")
add_subdirectory(src/playground/web)
add_dependencies(playground playground_web)
