#pragma once
// The replay file: a recording in a small versioned binary format with a checksum
// (docs/replay-format.md). Reading never trusts the file: a damaged, cut-short, foreign,
// oversized or newer-version file is refused with one line saying which, and nothing is
// half-read into the recording.
//
// API (stable):
//   std::string bytes = ReplayFile::encode(recording);
//   bool ok = ReplayFile::decode(bytes, recording, error);      // error: one line
//   bool ok = ReplayFile::write(path, recording, error);        // whole or not at all
//   bool ok = ReplayFile::read(path, recording, error);         // error names the file
//   bool ok = ReplayFile::readHeader(path, recording, error);   // header and results only
#include <cstdint>
#include <string>

#include "replay/Recording.h"

namespace skid {

class ReplayFile {
public:
    static constexpr char kMagic[8] = {'S', 'K', 'I', 'D', 'R', 'P', 'L', '\x1a'};
    static constexpr uint32_t kVersion = 1;
    // Bigger files are refused before they are read: an hour's run is well under a megabyte.
    static constexpr uint64_t kMaxBytes = 64u << 20;
    static constexpr uint32_t kMaxSteps = 60u * 60u * 60u * 4u;  // four hours at 60 steps/s
    static constexpr uint32_t kMaxGates = 4096;

    static std::string encode(const Recording& r);
    // `headerOnly` stops after the header and results (listing a folder of replays).
    static bool decode(const std::string& bytes, Recording& out, std::string& error, bool headerOnly = false);
    static bool write(const std::string& path, const Recording& r, std::string& error);
    static bool read(const std::string& path, Recording& out, std::string& error);
    static bool readHeader(const std::string& path, Recording& out, std::string& error);
    static uint32_t crc32(const void* data, size_t size);
};

}  // namespace skid
