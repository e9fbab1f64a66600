#pragma once

#include <string>

namespace assets_test {

/// What a walk over an MPEG audio file's frames found.
struct Mp3Scan {
    int frames = 0;      ///< consecutive valid frame headers from the first one
    int sampleRate = 0;  ///< Hz, from the first frame
    int channels = 0;    ///< 1 or 2
    double seconds = 0;  ///< frames times samples per frame over the sample rate
    std::string error;   ///< why the walk stopped early; empty when it reached the end
};

/// Skips an ID3v2 tag if there is one, then follows MPEG-1/2/2.5 layer III frame headers
/// from one to the next until the end of the file (an ID3v1 tag at the end is allowed).
Mp3Scan scanMp3(const std::string& path);

}  // namespace assets_test
