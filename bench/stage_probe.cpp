/*
 * Counts which call stacks allocate during a measured stretch of frames. Begin arms the gathering,
 * the allocator's calls to NoteAllocation then fill a store set aside beforehand, and End disarms
 * it, groups equal stacks and prints the commonest. Each half, stacks and profiler, works only
 * when its environment variable is set.
 */
#include "stage_probe.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

namespace torv::stage_probe {

namespace {

constexpr int kDepth = 14;
constexpr std::size_t kCapacity = 1 << 16;
constexpr std::size_t kPrinted = 40;

using Stack = std::array<void*, kDepth>;

/// Gathered without allocating: a fixed store filled while the tracer is on.
struct Store {
    std::array<Stack, kCapacity> stacks{};
    std::size_t used = 0, dropped = 0;
};

std::atomic<bool> gathering{false};
std::thread::id gatheringThread;
Store* store = nullptr;
// Set while a stack is being taken, so an allocation made by the unwinder itself returns at once
// instead of recursing.
thread_local bool inside = false;

void TellProfiler(const char* command) {
    const char* fifo = std::getenv("TORV_BENCH_PERF_CONTROL");
    if (!fifo) return;
    if (std::FILE* control = std::fopen(fifo, "w")) {
        std::fprintf(control, "%s\n", command);
        std::fclose(control);
    }
}

}  // namespace

void NoteAllocation() {
    if (!gathering.load(std::memory_order_relaxed) || inside || std::this_thread::get_id() != gatheringThread) return;
    inside = true;
    if (store->used < kCapacity) {
        Stack& stack = store->stacks[store->used++];
        // A shallow stack leaves its tail null, which lets equal stacks compare equal and ends the
        // printing loop.
        stack.fill(nullptr);
        backtrace(stack.data(), kDepth);
    } else {
        ++store->dropped;
    }
    inside = false;
}

void Begin() {
    TellProfiler("enable");
    if (!std::getenv("TORV_BENCH_ALLOC_SITES")) return;
    // Made while gathering is still off, so the store's own allocation is not counted; later
    // stages reuse it.
    if (!store) store = new Store;
    // The unwinder loads itself on its first use; that happens here, not inside a counted frame.
    void* warm[2];
    backtrace(warm, 2);
    store->used = store->dropped = 0;
    gatheringThread = std::this_thread::get_id();
    gathering.store(true);
}

void End(std::string_view stage, int frames) {
    TellProfiler("disable");
    // Disarming comes before the map and vector below, whose allocations would otherwise be
    // written into the store being read.
    if (!gathering.exchange(false)) return;
    std::map<Stack, int> counts;
    for (std::size_t i = 0; i < store->used; ++i) ++counts[store->stacks[i]];
    std::vector<std::pair<int, Stack>> sorted;
    for (const auto& [stack, count] : counts) sorted.emplace_back(count, stack);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    fmt::print(stderr, "allocation sites {}: {} allocations over {} frames ({} not gathered), {} stacks\n", stage,
               store->used, frames, store->dropped, sorted.size());
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&NoteAllocation), &self);
    for (std::size_t i = 0; i < std::min(kPrinted, sorted.size()); ++i) {
        // With 480 allocations from one stack over 240 frames this prints 2.00.
        fmt::print(stderr, "{:.2f} a frame:", static_cast<double>(sorted[i].first) / std::max(1, frames));
        // Frames 0-1 are this tracer and the allocator.
        for (int f = 2; f < kDepth && sorted[i].second[f]; ++f) {
            Dl_info info{};
            void* at = sorted[i].second[f];
            if (!dladdr(at, &info) || !info.dli_fbase) {
                fmt::print(stderr, " ?");
                continue;
            }
            // A return address points just past its call; one byte less falls within the call, so
            // the lookup finds the calling line.
            const auto offset =
                reinterpret_cast<std::uintptr_t>(at) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
            if (info.dli_fbase == self.dli_fbase)
                fmt::print(stderr, " {:#x}", offset);
            else
                fmt::print(stderr, " {}:{:#x}", info.dli_fname ? info.dli_fname : "?", offset);
        }
        fmt::print(stderr, "\n");
    }
}

}  // namespace torv::stage_probe
