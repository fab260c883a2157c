# The browser build, with Emscripten. emcc ignores C++ exceptions unless told
# otherwise, and the program needs them: the JavaScript-based ones, since
# wasm exceptions together with ASYNCIFY crash this Binaryen.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include(cmake/HostTools.cmake)

# The static page: index.html and the files it loads, nothing else (see web/).
set(NUMEROLOGY_SITE_DIR ${CMAKE_BINARY_DIR}/site)
