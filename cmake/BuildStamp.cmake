# Writes OUT: the function buildStamp(), a hash of every file under SOURCE_DIR/src, the
# top-level CMakeLists.txt and the build type. Paths enter it relative to the checkout and
# no time enters it, so two builds of one commit get the same stamp and any change to the
# sources gets another. Run by the build: cmake -DSOURCE_DIR=... -DBUILD_TYPE=... -DOUT=... -P
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*")
list(APPEND files CMakeLists.txt)
list(SORT files)
set(listing "build type ${BUILD_TYPE}\n")
foreach(f IN LISTS files)
  file(SHA256 "${SOURCE_DIR}/${f}" h)
  string(APPEND listing "${f} ${h}\n")
endforeach()
string(SHA256 stamp "${listing}")
string(SUBSTRING "${stamp}" 0 32 stamp)
set(text "// Made by the build from cmake/BuildStamp.cmake.
#include \"platform/app/BuildStamp.h\"

namespace skid {

const char* buildStamp() {
    return \"${stamp}\";
}

}  // namespace skid
")
# Written only when it changes, so a build that changed nothing compiles nothing again.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
