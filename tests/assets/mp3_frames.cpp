/*
 * The scan reads the whole file into memory and walks it with one byte offset, jumping from header
 * to header by the frame length each header implies. Frame data is not decoded. The first header
 * sets the sample rate and channel count, and later ones only add to the frame and sample totals.
 * When a header is rejected, the counts reached so far stay in the result beside the error text.
 */
#include "mp3_frames.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace assets_test {
namespace {

// Layer III bit rates in kbit/s by bit-rate index, for MPEG-1 and for MPEG-2/2.5.
const int kRatesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
const int kRatesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
const int kSampleRates[3] = {44100, 48000, 32000};

}  // namespace

Mp3Scan scanMp3(const std::string& path) {
    Mp3Scan scan;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        scan.error = "cannot open " + path;
        return scan;
    }
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    std::size_t pos = 0;
    if (data.size() >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        // The tag size is four 7-bit bytes.
        pos = 10 + ((data[6] & 0x7f) << 21 | (data[7] & 0x7f) << 14 | (data[8] & 0x7f) << 7 |
                    (data[9] & 0x7f));
    }
    long samples = 0;
    while (pos + 4 <= data.size()) {
        const std::uint8_t* h = &data[pos];
        if (h[0] == 'T' && h[1] == 'A' && h[2] == 'G' && data.size() - pos == 128) {
            break;
        }
        const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
        const int layer = (h[1] >> 1) & 3;    // 1: layer III
        const int rateIndex = h[2] >> 4;
        const int srIndex = (h[2] >> 2) & 3;
        // These checks also protect the arithmetic below: rate indexes 0 and 15 hold 0 in the
        // tables and would give a frame length that barely advances or not at all, and sample-rate
        // index 3 lies past the end of kSampleRates.
        if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0 || version == 1 || layer != 1 || rateIndex == 0 ||
            rateIndex == 15 || srIndex == 3) {
            scan.error = "no frame header at byte " + std::to_string(pos);
            break;
        }
        const bool v1 = version == 3;
        const int bitrate = (v1 ? kRatesV1 : kRatesV2)[rateIndex] * 1000;
        const int sampleRate = kSampleRates[srIndex] >> (v1 ? 0 : version == 2 ? 1 : 2);
        const int perFrame = v1 ? 1152 : 576;
        // The division truncates before the padding bit is added. MPEG-1 at 128 kbit/s and 44100
        // Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with padding.
        const int length = (perFrame / 8) * bitrate / sampleRate + ((h[2] >> 1) & 1);
        if (scan.frames == 0) {
            scan.sampleRate = sampleRate;
            scan.channels = (h[3] >> 6) == 3 ? 1 : 2;
        }
        ++scan.frames;
        samples += perFrame;
        pos += static_cast<std::size_t>(length);
    }
    if (scan.error.empty() && pos > data.size()) {
        scan.error = "last frame runs past the end of the file";
    }
    if (scan.sampleRate > 0) {
        scan.seconds = static_cast<double>(samples) / scan.sampleRate;
    }
    return scan;
}

}  // namespace assets_test
