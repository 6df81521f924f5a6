#pragma once
/// For finding what one measured stretch of frames spends, switched on from the environment:
/// - TORV_BENCH_ALLOC_SITES: the main thread's heap allocations between `Begin` and `End` are
///   gathered by call stack, and `End` prints the most frequent stacks on standard error as module
///   offsets (for `addr2line -C -f -i -e torv-bench`).
/// - TORV_BENCH_PERF_CONTROL=FIFO: `Begin` and `End` write "enable" and "disable" to the control
///   fifo of a profiler started with its events off (`perf record -D -1 --control fifo:FIFO`).
#include <string_view>

namespace torv::stage_probe {

/// Called by the bench's counting allocator for every allocation.
void NoteAllocation();

void Begin();
/// Stops and prints what was gathered, `frames` being how many frames it came from.
void End(std::string_view stage, int frames);

}  // namespace torv::stage_probe
