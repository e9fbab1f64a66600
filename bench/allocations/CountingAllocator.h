#pragma once

// Linking CountingAllocator.cpp replaces every plain form of operator new and, outside
// sanitizer builds, malloc, calloc and realloc (so Box2D's and the C libraries' allocations
// count too), so a benchmark or test can show how many heap allocations a piece of work made
// and, on request, where they came from.

/// Heap allocations made so far by the process. Safe to read from any thread.
long allocationCount();
/// Heap allocations made so far by the calling thread: a frame's own, without those of
/// threads working beside it (the profile writer).
long threadAllocationCount();

/// Records the call stacks of the next `wanted` allocations (at most 4096), each with the
/// frame number last given to setAllocationTraceFrame; 0 records nothing.
void armAllocationTrace(int wanted);
void setAllocationTraceFrame(int frame);
/// Stops recording and prints what was recorded to standard error, as module(+offset)
/// lines for addr2line.
void printAllocationTrace();
