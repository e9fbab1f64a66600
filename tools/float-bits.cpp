// The bits of the C library's sinf, cosf and sincosf (Box2D's rotations call all three: gcc
// merges a sinf and a cosf of one angle into sincosf) over a fixed set of angles, written so
// that two processors' files can be compared bit for bit.
//   float-bits write FILE             the results, 5,000,000 angles (any processor)
//   float-bits compare A B            how many results differ, and where
//   float-bits blocks FILE            every float angle below 4096 in size, as one hash per
//                                     block of 65,536 angles
//   float-bits block N FILE           the results of block N, for compare
//   float-bits compare-blocks A B     the numbers of the blocks whose hashes differ
// The angles come from integer arithmetic only, so every processor draws the same ones.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Through pointers, so the compiler can not merge a sinf and a cosf into one sincosf here.
float (*volatile sinOf)(float) = sinf;
float (*volatile cosOf)(float) = cosf;

struct Row {
    uint32_t angle;
    uint32_t sin;
    uint32_t cos;
    uint32_t sincosSin;
    uint32_t sincosCos;
};

constexpr const char* kNames[] = {"sinf", "cosf", "sincosf (sin)", "sincosf (cos)"};

uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

float floatOf(uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

uint64_t splitMix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

/// Uniform in [-size, size): an integer grid of 2^24 steps, exact in a float's range below.
float uniform(uint64_t& state, double size) {
    const double unit = static_cast<double>(splitMix(state) >> 40) / 16777216.0;
    return static_cast<float>((unit * 2 - 1) * size);
}

/// Any float of size in [2^-20, 2^12), every exponent as likely.
float anyBits(uint64_t& state) {
    const uint64_t r = splitMix(state);
    const uint32_t exponent = 127 - 20 + static_cast<uint32_t>((r >> 32) % 32);
    const uint32_t sign = static_cast<uint32_t>(r >> 63) << 31;
    return floatOf(sign | exponent << 23 | static_cast<uint32_t>(r & 0x7fffff));
}

std::vector<float> angles() {
    std::vector<float> out;
    out.reserve(5000000);
    uint64_t state = 0x6d6f7276616c656eULL;
    for (int i = 0; i < 2000000; ++i)
        out.push_back(uniform(state, 500));  // wheels and bodies over a level's run
    for (int i = 0; i < 1000000; ++i)
        out.push_back(uniform(state, 6.2831853));  // a body's first turns
    for (int i = 0; i < 1000000; ++i)
        out.push_back(uniform(state, 4096));
    for (int i = 0; i < 1000000; ++i)
        out.push_back(anyBits(state));
    return out;
}

Row rowOf(float x) {
    float s = 0;
    float c = 0;
    sincosf(x, &s, &c);
    return {bitsOf(x), bitsOf(sinOf(x)), bitsOf(cosOf(x)), bitsOf(s), bitsOf(c)};
}

int write(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "float-bits: can not write %s\n", path);
        return 1;
    }
    for (float x : angles()) {
        const Row row = rowOf(x);
        std::fwrite(&row, sizeof row, 1, file);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}

std::vector<Row> read(const char* path) {
    std::vector<Row> rows;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "float-bits: can not read %s\n", path);
        std::exit(1);
    }
    Row row;
    while (std::fread(&row, sizeof row, 1, file) == 1)
        rows.push_back(row);
    std::fclose(file);
    return rows;
}

int compare(const char* pathA, const char* pathB) {
    const std::vector<Row> a = read(pathA);
    const std::vector<Row> b = read(pathB);
    if (a.size() != b.size()) {
        std::fprintf(stderr, "float-bits: %s has %zu angles, %s %zu\n", pathA, a.size(), pathB,
                     b.size());
        return 1;
    }
    int total = 0;
    for (int f = 0; f < 4; ++f) {
        int differs = 0;
        float smallest = INFINITY;
        for (size_t i = 0; i < a.size(); ++i) {
            const uint32_t* ra = &a[i].sin + f;
            const uint32_t* rb = &b[i].sin + f;
            if (a[i].angle != b[i].angle) {
                std::fprintf(stderr, "float-bits: the files' angles differ at %zu\n", i);
                return 1;
            }
            if (*ra == *rb)
                continue;
            const float x = floatOf(a[i].angle);
            if (differs < 5)
                std::printf("  %s(%.9g, bits 0x%08x): %.9g against %.9g\n", kNames[f],
                            static_cast<double>(x), a[i].angle, static_cast<double>(floatOf(*ra)),
                            static_cast<double>(floatOf(*rb)));
            smallest = std::fmin(smallest, std::fabs(x));
            ++differs;
        }
        std::printf("%s: %d of %zu differ", kNames[f], differs, a.size());
        if (differs)
            std::printf(", the smallest angle %.9g", static_cast<double>(smallest));
        std::printf("\n");
        total += differs;
    }
    return total ? 3 : 0;
}

constexpr uint32_t kBlockSize = 65536;

/// Blocks 0..count-1: the positive angles from +0 up to 4096, then the negative ones.
uint32_t blockCount() {
    return 2 * (bitsOf(4096.0f) / kBlockSize);
}

uint32_t angleOfBlock(uint32_t block, uint32_t i) {
    const uint32_t half = blockCount() / 2;
    const uint32_t sign = block >= half ? 0x80000000u : 0;
    return sign | ((block % half) * kBlockSize + i);
}

int blocks(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "float-bits: can not write %s\n", path);
        return 1;
    }
    for (uint32_t block = 0; block < blockCount(); ++block) {
        // FNV-1a over the block's results, one hash per function.
        uint64_t hash[4] = {0xcbf29ce484222325ULL, 0xcbf29ce484222325ULL, 0xcbf29ce484222325ULL,
                            0xcbf29ce484222325ULL};
        for (uint32_t i = 0; i < kBlockSize; ++i) {
            const Row row = rowOf(floatOf(angleOfBlock(block, i)));
            const uint32_t* value = &row.sin;
            for (int f = 0; f < 4; ++f)
                hash[f] = (hash[f] ^ value[f]) * 0x100000001b3ULL;
        }
        std::fwrite(hash, sizeof hash, 1, file);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}

int block(const char* number, const char* path) {
    const uint32_t n = static_cast<uint32_t>(std::strtoul(number, nullptr, 10));
    if (n >= blockCount()) {
        std::fprintf(stderr, "float-bits: no block %s (0..%u)\n", number, blockCount() - 1);
        return 2;
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "float-bits: can not write %s\n", path);
        return 1;
    }
    for (uint32_t i = 0; i < kBlockSize; ++i) {
        const Row row = rowOf(floatOf(angleOfBlock(n, i)));
        std::fwrite(&row, sizeof row, 1, file);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}

std::vector<uint64_t> readHashes(const char* path) {
    std::vector<uint64_t> hashes(static_cast<size_t>(blockCount()) * 4);
    std::FILE* file = std::fopen(path, "rb");
    if (!file ||
        std::fread(hashes.data(), sizeof(uint64_t), hashes.size(), file) != hashes.size()) {
        std::fprintf(stderr, "float-bits: can not read %u blocks from %s\n", blockCount(), path);
        std::exit(1);
    }
    std::fclose(file);
    return hashes;
}

int compareBlocks(const char* pathA, const char* pathB) {
    const std::vector<uint64_t> a = readHashes(pathA);
    const std::vector<uint64_t> b = readHashes(pathB);
    for (uint32_t block = 0; block < blockCount(); ++block) {
        if (std::memcmp(&a[block * 4], &b[block * 4], 4 * sizeof(uint64_t)) != 0)
            std::printf("%u\n", block);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0)
        return write(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0)
        return compare(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "blocks") == 0)
        return blocks(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "block") == 0)
        return block(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "compare-blocks") == 0)
        return compareBlocks(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: float-bits write FILE | compare A B | blocks FILE | "
                 "block N FILE | compare-blocks A B\n");
    return 2;
}
