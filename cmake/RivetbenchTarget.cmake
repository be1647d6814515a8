# One way to declare every target, so they all build with the same warnings.
function(rivetbench_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion -Werror)
    # GCC 12 at -O3 reports false overlaps inside libstdc++'s own string code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
  endif()
endfunction()

# A library publishes its own headers and no others. Each gets a one-line forwarding header under
# <build>/include/<library>/, at the path it is included by ("editor/config/catalogue.h"), and that
# folder is the library's only public include folder. A file that includes a header of a library
# its target does not link against then fails to compile: the layers hold in the build.
function(rivetbench_publish_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(published)
  foreach(header IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
               OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE included_as)
    # Written only when it changes, so configuring again rebuilds nothing.
    file(CONFIGURE OUTPUT ${root}/${included_as} CONTENT "#include \"${path}\"\n")
    list(APPEND published ${root}/${included_as})
  endforeach()
  # A header that moved to another library must stop being reachable through this one.
  file(GLOB_RECURSE stale LIST_DIRECTORIES false ${root}/*)
  foreach(file IN LISTS stale)
    if(NOT file IN_LIST published)
      file(REMOVE ${file})
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# HEADERS: headers with no source of the same name; a source's own header is found by its name.
function(rivetbench_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_HEADERS})
  set(headers ${ARG_HEADERS})
  foreach(source IN LISTS ARG_SOURCES)
    if(source MATCHES "\\.h$")
      list(APPEND headers ${source})
    elseif(source MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        list(APPEND headers ${header})
      endif()
    endif()
  endforeach()
  rivetbench_publish_headers(${name} ${headers})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  rivetbench_warnings(${name})
endfunction()

function(rivetbench_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  rivetbench_warnings(${name})
  if(WIN32)
    rivetbench_windows_executable(${name})
  endif()
endfunction()

# OWN_MAIN: the test brings its own main (window tests create the application object there).
function(rivetbench_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # Tests sit above every library and share their helpers from tests/.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    RIVETBENCH_SAMPLE_DIR="${PROJECT_SOURCE_DIR}/samples/aircraft"
    RIVETBENCH_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  rivetbench_warnings(${name})
  if(WIN32)
    rivetbench_windows_executable(${name})
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
