# Helpers that build a target from every source below a folder, so that adding
# a file needs no change to the build.

function(_krv_collect out dir)
  cmake_parse_arguments(C "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  foreach(ex IN LISTS C_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${ex}/")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# krv_library(name DIR folder [EXCLUDE folder...] [LIBS lib...])
function(krv_library name)
  cmake_parse_arguments(L "" "DIR" "EXCLUDE;LIBS" ${ARGN})
  _krv_collect(srcs ${L_DIR} EXCLUDE ${L_EXCLUDE})
  set(stub "${CMAKE_BINARY_DIR}/stubs/${name}_stub.cpp")
  if(NOT EXISTS "${stub}")
    file(WRITE "${stub}" "// keeps the library non-empty\n")
  endif()
  add_library(${name} STATIC ${srcs} ${stub})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/embedded")
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# krv_test_fixtures(name DIR folder LIBS ...): shared test helpers.
function(krv_test_fixtures name)
  cmake_parse_arguments(L "" "DIR" "LIBS" ${ARGN})
  _krv_collect(srcs ${L_DIR})
  set(stub "${CMAKE_BINARY_DIR}/stubs/${name}_stub.cpp")
  if(NOT EXISTS "${stub}")
    file(WRITE "${stub}" "// keeps the library non-empty\n")
  endif()
  add_library(${name} STATIC ${srcs} ${stub})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# krv_test(name DIR folder LIBS ...): one GoogleTest executable per folder.
function(krv_test name)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  _krv_collect(srcs ${T_DIR})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KRV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES TIMEOUT 300)
endfunction()

# krv_embed(target SYMBOL name FILE path [NAMESPACE ns] [ZLIB])
# Carries a file inside a library as a byte array. The generated header
# "embedded/<name>.h" declares <ns>::<name>, <name>_size (bytes carried) and
# <name>_raw_size (bytes before compression).
function(krv_embed target)
  cmake_parse_arguments(E "ZLIB" "SYMBOL;FILE;NAMESPACE" "" ${ARGN})
  if(NOT E_NAMESPACE)
    set(E_NAMESPACE krv_embedded)
  endif()
  set(flag "")
  if(E_ZLIB)
    set(flag "--zlib")
  endif()
  set(outdir "${CMAKE_BINARY_DIR}/embedded/embedded")
  set(cpp "${outdir}/${E_SYMBOL}.cpp")
  set(hdr "${outdir}/${E_SYMBOL}.h")
  add_custom_command(OUTPUT "${cpp}" "${hdr}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${outdir}"
    COMMAND krv_embed_tool "${PROJECT_SOURCE_DIR}/${E_FILE}" "${outdir}" "${E_NAMESPACE}" "${E_SYMBOL}" ${flag}
    DEPENDS krv_embed_tool "${PROJECT_SOURCE_DIR}/${E_FILE}"
    COMMENT "Embedding ${E_FILE}")
  target_sources(${target} PRIVATE "${cpp}" "${hdr}")
endfunction()
