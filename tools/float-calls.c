// Preloaded into the game (LD_PRELOAD), counts the angles a run hands the C library's sinf,
// cosf and sincosf (Box2D's rotations and the game's own), the largest of them, and how many
// are among the angles listed in the file FLOAT_CALLS_WATCH (one float's bits a line, as
// 0x418a3adb). At exit it appends one line to the file FLOAT_CALLS_OUT (default stderr):
//   calls CALLS largest LARGEST from16 FROM16 watched SINF COSF SINCOSF
// where FROM16 counts the angles of size 16 or more, and the last three the watched angles
// each function was handed. tools/float-bits.sh builds and runs it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kMaxWatched = 256 };

static float (*realSinf)(float);
static float (*realCosf)(float);
static void (*realSincosf)(float, float*, float*);
static uint32_t watched[kMaxWatched];
static int watchedCount;
static unsigned long long calls, from16, hits[3];
static float largest;

__attribute__((constructor)) static void start(void) {
    realSinf = (float (*)(float))dlsym(RTLD_NEXT, "sinf");
    realCosf = (float (*)(float))dlsym(RTLD_NEXT, "cosf");
    realSincosf = (void (*)(float, float*, float*))dlsym(RTLD_NEXT, "sincosf");
    const char* path = getenv("FLOAT_CALLS_WATCH");
    FILE* file = path ? fopen(path, "r") : NULL;
    if (path && !file)
        fprintf(stderr, "float-calls: can not read %s\n", path);
    unsigned int bits;
    while (file && watchedCount < kMaxWatched && fscanf(file, "%x", &bits) == 1)
        watched[watchedCount++] = bits;
    if (file)
        fclose(file);
}

static void count(float x, int function) {
    ++calls;
    const float size = fabsf(x);
    if (size > largest)
        largest = size;
    if (size >= 16)
        ++from16;
    uint32_t bits;
    memcpy(&bits, &x, sizeof bits);
    for (int i = 0; i < watchedCount; ++i)
        hits[function] += watched[i] == bits;
}

float sinf(float x) {
    count(x, 0);
    return realSinf(x);
}

float cosf(float x) {
    count(x, 1);
    return realCosf(x);
}

void sincosf(float x, float* s, float* c) {
    count(x, 2);
    realSincosf(x, s, c);
}

__attribute__((destructor)) static void finish(void) {
    const char* path = getenv("FLOAT_CALLS_OUT");
    FILE* out = path ? fopen(path, "a") : stderr;
    if (!out)
        return;
    fprintf(out, "calls %llu largest %.9g from16 %llu watched %llu %llu %llu\n", calls,
            (double)largest, from16, hits[0], hits[1], hits[2]);
    if (out != stderr)
        fclose(out);
}
