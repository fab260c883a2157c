# A cross build cannot run what it builds, so the programs that run at build
# time (the font embedding, the icon drawing) and the native halves of the web
# tests (the native card among them) come from a build of this same source
# tree with the build machine's compiler, in host/ beside the cross build. The cross build's targets use
# them under their usual names, as imported programs.
include(ExternalProject)

set(NUMEROLOGY_HOST_DIR ${CMAKE_BINARY_DIR}/host)
# Each program and the folder of the host build it is made in.
set(host_programs
  tools/embed_font
  tools/make_icon
  app/numerology-card
  tests/web/web_screens
  tests/web/web_readings)

set(host_targets)
set(host_files)
foreach(program IN LISTS host_programs)
  get_filename_component(name ${program} NAME)
  list(APPEND host_targets ${name})
  list(APPEND host_files ${NUMEROLOGY_HOST_DIR}/${program})
endforeach()

ExternalProject_Add(numerology_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${NUMEROLOGY_HOST_DIR}
  CMAKE_ARGS
    -DNUMEROLOGY_HOST_TOOLS_ONLY=ON
    -DCMAKE_BUILD_TYPE=Release
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${host_targets}
  BUILD_BYPRODUCTS ${host_files}
  INSTALL_COMMAND ""
  # The host build knows best what of it is out of date.
  BUILD_ALWAYS ON)

foreach(program IN LISTS host_programs)
  get_filename_component(name ${program} NAME)
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${NUMEROLOGY_HOST_DIR}/${program})
endforeach()
