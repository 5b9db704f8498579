# Fails when a test's name holds what GoogleTest prints for a value it has no printer for: the
# record's bytes ("80-byte object <D3-E6 ...>"), whose first ones are often a pointer, or a bare
# address ("0x55d1..."). Such a name changes from build to build, so `ctest --rerun-failed` and
# the stored timings lose the test; a parameter record gets a PrintTo beside it instead.
#   cmake -DCTEST=<ctest> -DBUILD=<build folder> -P test_names.cmake   (the build's tests)
#   cmake -DLISTING=<file> -P test_names.cmake                        (a saved `ctest -N` listing)

cmake_minimum_required(VERSION 3.25)

if(DEFINED LISTING)
  file(READ "${LISTING}" listing)
else()
  execute_process(COMMAND "${CTEST}" -N WORKING_DIRECTORY "${BUILD}" OUTPUT_VARIABLE listing
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest -N in ${BUILD} failed: ${status}")
  endif()
endif()

string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" lines "${listing}")
list(LENGTH lines total)
if(total EQUAL 0)
  message(FATAL_ERROR "no test names listed")
endif()

# What GoogleTest prints for a value without a printer: its bytes, or a pointer's address.
set(bytes "[0-9]+-byte object <")
set(address "0x[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]+")
set(faults 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  if(name MATCHES "${bytes}" OR name MATCHES "${address}")
    string(REGEX REPLACE "  # GetParam\\(\\) = .*" "" short "${name}")
    message("${short} prints its parameter by address or bytes")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} of ${total} test names change from build to build")
endif()
message("${total} test names, none of them holds an address")
