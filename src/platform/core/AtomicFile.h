#pragma once
// Replaces a small file whole or not at all: the text goes to PATH.tmp, which is written,
// synced, closed and read back (each step checked) before it is renamed over PATH. A failed
// write (a full disk) leaves the old file as it was.
#include <string>

namespace skid {

// False with `error` set when the file could not be replaced.
bool replaceFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace skid
