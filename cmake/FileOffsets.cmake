# 32-bit processors (armhf): glibc's file calls fail with EOVERFLOW on a file whose inode
# number or size needs 64 bits (a folder listing then stops short), and a 32-bit time_t ends
# in 2038. 64-bit offsets and times everywhere; a 64-bit processor has them already.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_compile_definitions(_FILE_OFFSET_BITS=64 _TIME_BITS=64)
endif()
