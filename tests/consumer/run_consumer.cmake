# Installs the freshly built package, moves the installation to another folder (an installed
# package works from any prefix), then builds and runs a small program against it twice:
# through find_package(PagePress CONFIG) and through pkg-config. Last, the installed tool runs
# from the moved prefix with no environment set.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
set(stage "${WORK_DIR}/stage")
set(prefix "${WORK_DIR}/moved prefix")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

run("installing the package" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${stage}")
file(RENAME "${stage}" "${prefix}")

# Only the public headers are installed, and include/ alone reaches them.
file(GLOB_RECURSE installed RELATIVE "${prefix}/include/pagepress" "${prefix}/include/pagepress/*.h")
foreach(internal platform/Rasterizer.h platform/PixelRules.h platform/QtBridge.h
    writers/LxPdfSyntax.h writers/LxPdfDocument.h writers/LxPdfContent.h writers/LxPdfFonts.h)
  if(internal IN_LIST installed)
    message(FATAL_ERROR "the internal header ${internal} was installed")
  endif()
endforeach()

set(flags "")
if(SANITIZE)
  set(flags "-fsanitize=address,undefined")
endif()

# 1. CMake, without setting a C++ standard.
run("configuring the consumer project" "${CMAKE_COMMAND}" -S "${CONSUMER_DIR}" -B "${WORK_DIR}/build"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
run("building the consumer project" "${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
# No DISPLAY: the library has to pick a headless platform by itself.
run("the CMake consumer" "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
    "${WORK_DIR}/build/consumer" "${WORK_DIR}/cmake.pdf")
if(NOT run_output MATCHES "consumer ok")
  message(FATAL_ERROR "the CMake consumer did not report success: ${run_output}")
endif()
run("pdftotext on the consumer's PDF" pdftotext "${WORK_DIR}/cmake.pdf" "${WORK_DIR}/cmake.txt")
file(READ "${WORK_DIR}/cmake.txt" text)
if(NOT text MATCHES "Hello from Müller & Söhne" OR NOT text MATCHES "Page 1 of 1")
  message(FATAL_ERROR "the consumer's PDF holds: ${text}")
endif()

# 2. pkg-config, with exactly the flags it gives.
set(ENV{PKG_CONFIG_PATH} "${prefix}/${LIBDIR}/pkgconfig")
run("pkg-config" pkg-config --cflags --libs pagepress-widgets)
string(STRIP "${run_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(san_flags UNIX_COMMAND "${flags}")
run("compiling the pkg-config consumer" c++ ${san_flags} "${CONSUMER_DIR}/main.cpp" -o "${WORK_DIR}/pc-consumer"
    ${pc_flags})
run("the pkg-config consumer" "${CMAKE_COMMAND}" -E env "LD_LIBRARY_PATH=${prefix}/${LIBDIR}" --unset=DISPLAY
    "${WORK_DIR}/pc-consumer" "${WORK_DIR}/pc.pdf")
if(NOT run_output MATCHES "consumer ok")
  message(FATAL_ERROR "the pkg-config consumer did not report success: ${run_output}")
endif()

# 3. The installed tool, with nothing in the environment to help it find its libraries (only
# the sanitizers' settings of a sanitizer build pass).
set(clean_env env -i)
if(SANITIZE)
  list(APPEND clean_env "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}" "UBSAN_OPTIONS=$ENV{UBSAN_OPTIONS}"
       "LSAN_OPTIONS=$ENV{LSAN_OPTIONS}")
endif()
run("the installed tool" ${clean_env} "${prefix}/bin/pagepress" sample columns "${WORK_DIR}/tool.pdf")
run("the installed tool's version" ${clean_env} "${prefix}/bin/pagepress" --version)
message("consumer ok; ${run_output}")
