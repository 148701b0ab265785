# Profile feedback for a release build (gcc): KRV_PROFILE=generate builds every
# object instrumented, writing its counters below KRV_PROFILE_DIR when a
# program ends; KRV_PROFILE=use builds again, optimized by those counters.
# scripts/build-release runs both steps with a training workload in between.
#
# The counter files are named after the objects' absolute paths, so a profile
# belongs to the tree that made it (generated sources live in the tree too)
# and still fits after a clean rebuild of that tree (the compiler cache keys
# the instrumented objects by this folder, so no two trees may share it).
# Training runs one thread per process, so the counters need no atomic
# updates; processes that end at the same time merge into the files under a
# lock.
set(KRV_PROFILE "off" CACHE STRING "Profile feedback: off, generate or use")
set_property(CACHE KRV_PROFILE PROPERTY STRINGS off generate use)
set(KRV_PROFILE_DIR "${CMAKE_BINARY_DIR}/profile" CACHE PATH "Where the profile's counter files are written and read")
option(KRV_PROFILE_LTO "With KRV_PROFILE=use, also link the shared libraries with link-time optimization" ON)
set(KRV_LTO_JOBS "auto" CACHE STRING "Parallel jobs of a link-time optimization")

if(NOT KRV_PROFILE STREQUAL "off" AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # A ccache base_dir would compile with relative paths: the instrumented
  # objects of one tree would serve another, and source locations would
  # differ from those of the uncached optimized build.
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env CCACHE_BASEDIR= ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

if(KRV_PROFILE STREQUAL "generate")
  add_compile_options("-fprofile-generate=${KRV_PROFILE_DIR}")
  add_link_options("-fprofile-generate=${KRV_PROFILE_DIR}")
elseif(KRV_PROFILE STREQUAL "use")
  # Code the training did not reach is optimized as without a profile, not for
  # size; objects it did not reach at all build without a warning.
  set(krv_profile_use "-fprofile-use=${KRV_PROFILE_DIR}" -fprofile-correction -fprofile-partial-training
    -Wno-missing-profile)
  add_compile_options(${krv_profile_use})
  add_link_options(${krv_profile_use})
  if(KRV_PROFILE_LTO)
    # Shared libraries and modules (the plug-in) link with link-time
    # optimization; the executables link the objects' ordinary code (an
    # executable's own objects hold thread-locals of the libraries' headers
    # with another visibility, which link-time optimization refuses to merge).
    add_compile_options("-flto=${KRV_LTO_JOBS}" -ffat-lto-objects)
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " -flto=${KRV_LTO_JOBS}")
    string(APPEND CMAKE_MODULE_LINKER_FLAGS " -flto=${KRV_LTO_JOBS}")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " -fno-lto")
  endif()
elseif(NOT KRV_PROFILE STREQUAL "off")
  message(FATAL_ERROR "KRV_PROFILE must be off, generate or use, not '${KRV_PROFILE}'")
endif()
