#pragma once
// What the program was built from: a hash of its sources and build type, made by the build
// (cmake/BuildStamp.cmake). Two builds of one commit share it; any change to the sources
// changes it.
namespace skid {

const char* buildStamp();

}  // namespace skid
