#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

/// Little-endian numbers and LEB128 varints into and out of replay bytes. The reader never
/// reads past its end: a read that does not fit fails and every later one fails too.
namespace replayBytes {

/// A writer's buffer, allocated once and filled from the front. Its bytes are left as they
/// come, not zeroed: a recording's room is many times what an attempt writes, and memory is
/// taken only as far as the writing goes.
class Room {
  public:
    void allocate(std::size_t capacity) {
        bytes_ = std::make_unique_for_overwrite<unsigned char[]>(capacity);
        capacity_ = capacity;
    }
    unsigned char* data() { return bytes_.get(); }
    const unsigned char* data() const { return bytes_.get(); }
    std::size_t capacity() const { return capacity_; }

  private:
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t capacity_ = 0;
};

/// Appends into a buffer of fixed capacity; past it, `overflowed` and nothing more is kept.
class Sink {
  public:
    Sink(unsigned char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    void u8(std::uint8_t v) { put(&v, 1); }
    void u16(std::uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v),
                                    static_cast<unsigned char>(v >> 8)};
        put(b, 2);
    }
    void u32(std::uint32_t v) {
        unsigned char b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<unsigned char>(v >> (8 * i));
        put(b, 4);
    }
    void u64(std::uint64_t v) {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<unsigned char>(v >> (8 * i));
        put(b, 8);
    }
    void f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u64(bits);
    }
    void varint(std::uint32_t v) {
        while (v >= 0x80) {
            u8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<std::uint8_t>(v));
    }
    /// Small signed numbers as small varints: 0, -1, 1, -2, ... become 0, 1, 2, 3, ...
    void signedVarint(std::int32_t v) {
        varint((static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31));
    }

    std::size_t size() const { return size_; }
    bool overflowed() const { return overflowed_; }

  private:
    void put(const unsigned char* bytes, std::size_t n) {
        if (overflowed_ || capacity_ - size_ < n) {
            overflowed_ = true;
            return;
        }
        std::memcpy(buffer_ + size_, bytes, n);
        size_ += n;
    }

    unsigned char* buffer_;
    std::size_t capacity_;
    std::size_t size_ = 0;
    bool overflowed_ = false;
};

/// Reads what a `Sink` wrote; a failed read gives 0 and sets `failed`.
class Source {
  public:
    Source(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    std::uint8_t u8() {
        unsigned char b = 0;
        get(&b, 1);
        return b;
    }
    std::uint16_t u16() {
        unsigned char b[2] = {};
        get(b, 2);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::uint32_t u32() {
        unsigned char b[4] = {};
        get(b, 4);
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | b[i];
        return v;
    }
    std::uint64_t u64() {
        unsigned char b[8] = {};
        get(b, 8);
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | b[i];
        return v;
    }
    float f32() {
        const std::uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    double f64() {
        const std::uint64_t bits = u64();
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    /// At most five bytes; a longer one or one above 32 bits fails.
    std::uint32_t varint() {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t b = u8();
            if (failed_)
                return 0;
            if (shift == 28 && (b & 0xF0) != 0) {
                failed_ = true;
                return 0;
            }
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return v;
        }
        failed_ = true;
        return 0;
    }
    std::int32_t signedVarint() {
        const std::uint32_t v = varint();
        return static_cast<std::int32_t>((v >> 1) ^ (~(v & 1) + 1));
    }
    void skip(std::size_t n) {
        if (failed_ || size_ - at_ < n) {
            failed_ = true;
            return;
        }
        at_ += n;
    }

    const unsigned char* here() const { return bytes_ + at_; }
    std::size_t left() const { return size_ - at_; }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == size_; }

  private:
    void get(unsigned char* out, std::size_t n) {
        if (failed_ || size_ - at_ < n) {
            failed_ = true;
            return;
        }
        std::memcpy(out, bytes_ + at_, n);
        at_ += n;
    }

    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

/// CRC-32 (the polynomial of zip and PNG) of `size` bytes.
std::uint32_t crc32(const unsigned char* bytes, std::size_t size);

}  // namespace replayBytes
