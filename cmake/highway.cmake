# The portable SIMD library the SIMD kernels are written with. Debian ships it
# as a shared library only (libhwy.so.1 holds the run-time dispatch), so every
# plug-in, Octave command and test that links the common layer depends on it.
find_path(XV_HWY_INCLUDE_DIR hwy/highway.h REQUIRED)
find_library(XV_HWY_LIBRARY hwy REQUIRED)
add_library(hwy SHARED IMPORTED)
set_target_properties(hwy PROPERTIES IMPORTED_LOCATION ${XV_HWY_LIBRARY})
target_include_directories(hwy SYSTEM INTERFACE ${XV_HWY_INCLUDE_DIR})
# AVX3_DL (AVX-512 with VBMI, VNNI and the like) too: some of our machines have
# it, and a tree built with -march=native on one of them has it as its baseline,
# which Highway requires among the compiled targets.
target_compile_definitions(hwy INTERFACE HWY_WANT_AVX3_DL)
# Not the SVE targets of 64-bit ARM: their vectors are sizeless types, which
# the lane code cannot hold in its structs of values; NEON serves there.
# The fuzz tree runs only the best target the CPU has, so it compiles only
# those a CI machine can have as its best (AVX-512 with or without VBMI and
# the like, AVX2) and the scalar baseline: SSE4 and SSSE3, which the other
# trees build and test, would only lengthen its build.
if(XV_FUZZ)
  target_compile_definitions(hwy INTERFACE
    "HWY_DISABLED_TARGETS=(HWY_SVE|HWY_SVE2|HWY_SVE_256|HWY_SVE2_128|HWY_SSE4|HWY_SSSE3)")
else()
  target_compile_definitions(hwy INTERFACE
    "HWY_DISABLED_TARGETS=(HWY_SVE|HWY_SVE2|HWY_SVE_256|HWY_SVE2_128)")
endif()

# xv_simd_sources(SOURCE...), in the folder whose target compiles them: files
# that instantiate the lane kernels once per SIMD target. In the sanitizer tree
# they skip AddressSanitizer's use-after-scope checks, whose markings of every
# inlined lane temporary made these files take minutes each to compile (four
# times as long as without them). The checks that matter for the kernels stay:
# reads and writes past a heap block, a global or a stack buffer (the padded
# last chunk's copies and results), and every undefined-behaviour check.
function(xv_simd_sources)
  if(XV_SANITIZE)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS
                 -fno-sanitize-address-use-after-scope)
  endif()
endfunction()
