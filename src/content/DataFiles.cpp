/*
 * Builds the path to a named data table and hands its parsed contents back.
 */
#include "content/DataFiles.h"

#include "platform/core/Folders.h"

namespace skid {

std::string assetsDir() {
    return dataDir();
}

JsonFile loadDataFile(const std::string& name) {
    return JsonFile::load(assetsDir() + "/data/" + name);
}

}  // namespace skid
