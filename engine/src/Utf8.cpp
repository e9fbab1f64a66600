#include "Utf8.h"

namespace engine {
namespace {

struct Lead {
    int length;            // bytes in the whole sequence, 0 when the byte cannot lead
    unsigned char lo, hi;  // allowed range of the second byte
    char32_t bits;         // payload of the lead byte
};

// The second byte's range is what rules out overlong forms, surrogates and values past
// U+10FFFF; later continuation bytes are always 0x80..0xBF.
Lead leadOf(unsigned char b) {
    if (b < 0x80)
        return {1, 0, 0, b};
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF, char32_t(b & 0x1F)};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF, char32_t(b & 0x0F)};
    if (b == 0xED)
        return {3, 0x80, 0x9F, char32_t(b & 0x0F)};
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF, char32_t(b & 0x0F)};
    if (b == 0xF0)
        return {4, 0x90, 0xBF, char32_t(b & 0x07)};
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF, char32_t(b & 0x07)};
    if (b == 0xF4)
        return {4, 0x80, 0x8F, char32_t(b & 0x07)};
    return {0, 0, 0, 0};
}

}  // namespace

void decodeUtf8(std::string_view text, std::u32string& out) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const Lead lead = leadOf(static_cast<unsigned char>(text[i]));
        if (lead.length == 0) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        char32_t cp = lead.bits;
        size_t used = 1;
        bool valid = true;
        for (int k = 1; k < lead.length; ++k) {
            if (i + used >= n) {
                valid = false;
                break;
            }
            const auto b = static_cast<unsigned char>(text[i + used]);
            const unsigned char lo = k == 1 ? lead.lo : 0x80;
            const unsigned char hi = k == 1 ? lead.hi : 0xBF;
            if (b < lo || b > hi) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
            ++used;
        }
        // A broken sequence is replaced as a whole up to the byte that broke it, and that
        // byte is read again as a possible lead.
        out.push_back(valid ? cp : kReplacementCharacter);
        i += used;
    }
}

}  // namespace engine
