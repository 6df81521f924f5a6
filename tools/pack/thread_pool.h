#pragma once
/// A fixed set of worker threads, and a parallel loop in which the caller works too, so that
/// loops may nest without the workers waiting on each other.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace torv::pack {

class ThreadPool {
public:
    /// `threads` of 0 or less: one per core.
    explicit ThreadPool(int threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int GetThreadCount() const { return static_cast<int>(_workers.size()); }
    void Submit(std::function<void()> job);

private:
    std::vector<std::jthread> _workers;
    std::deque<std::function<void()>> _jobs;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
};

/// Runs work(0) .. work(count - 1) on the pool and the calling thread; returns when all are done.
/// The first exception thrown by an item is thrown again here.
void ParallelFor(ThreadPool& pool, std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace torv::pack
