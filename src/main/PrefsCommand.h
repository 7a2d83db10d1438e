#pragma once
// `skidline prefs ...`: lets a player inspect, back up or change a saved game.
//   dump [--store PATH]                              every entry, key<TAB>type<TAB>value, by key
//   get KEY [--store PATH] [--array int|float|bool]  one value, or the array a text holds
//   set KEY int|float|text VALUE [--store PATH]      write one value
// Exit codes: 0 done, 1 absent key, missing store or failed write, 2 bad command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace skid {

// `args` are the words after `skidline prefs`.
int runPrefsCommand(const std::vector<std::string>& args);
int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace skid
