/*
 * Holds the one level file being played; setting another destroys the last, ending pointers to it.
 */
#include "levels/PlayedLevelFile.h"

namespace {

std::unique_ptr<LevelFile>& slot() {
    static std::unique_ptr<LevelFile> file;
    return file;
}

}  // namespace

void setPlayedLevelFile(std::unique_ptr<LevelFile> file) {
    slot() = std::move(file);
}

const LevelFile* playedLevelFile() {
    return slot().get();
}
