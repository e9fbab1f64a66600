# One physics on every processor and compiler: the same level, seed and inputs must give the
# same bits on x86-64 (any -march), arm64 and armhf, or a replay or a ghost of one machine is
# not another's. Compilers fuse a multiply and an add into one instruction (FMA, rounded once)
# wherever the target has it, gcc by default on ARM and on x86-64 with a recent -march; off
# here for everything built, Box2D's source included. Fast-math reorders and is refused.
add_compile_options(-ffp-contract=off)
foreach(flags_var CMAKE_CXX_FLAGS CMAKE_C_FLAGS CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE})
    string(TOUPPER "${flags_var}" flags_var)
    if("${${flags_var}}" MATCHES "-ffast-math|-Ofast|-funsafe-math-optimizations|-ffp-contract=fast")
        message(FATAL_ERROR "${flags_var} has '${CMAKE_MATCH_0}', which makes the physics differ "
            "between processors")
    endif()
endforeach()
