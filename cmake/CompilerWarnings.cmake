# Flags for our own targets only; each target links these PRIVATE.
add_library(numerology_warnings INTERFACE)
target_compile_options(numerology_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow            # a local that hides another is almost always a slip
  -Wconversion        # the calculations round to float on purpose; every narrowing must be spelled out
  -Wsign-conversion
  -Wold-style-cast
  -Wnon-virtual-dtor
  -Woverloaded-virtual
  # GCC 12 reports std::string concatenation at -O2 as overlapping memcpy, a known false alarm.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)

# The calculations round to single precision between a multiply and an add;
# a fused multiply-add would skip that rounding and change results.
add_library(numerology_options INTERFACE)
target_compile_options(numerology_options INTERFACE -ffp-contract=off -fno-fast-math)
target_include_directories(numerology_options INTERFACE ${PROJECT_SOURCE_DIR})
