/*
 * Worker threads take jobs from one locked queue, first in, first out, and ParallelFor spreads a
 * loop over them by letting each helper claim the next index from a shared counter.
 */
#include "pack/thread_pool.h"

#include <atomic>
#include <exception>
#include <memory>

namespace torv::pack {

ThreadPool::ThreadPool(int threads) {
    // hardware_concurrency may return 0 when the count is unknown, hence at least one.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < threads; ++i)
        _workers.emplace_back([this] {
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock lock(_mutex);
                    _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                    // An empty queue here means the pool is stopping; jobs still queued are run
                    // first.
                    if (_jobs.empty()) return;
                    job = std::move(_jobs.front());
                    _jobs.pop_front();
                }
                job();
            }
        });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _workers.clear();  // joins, while the queue and its lock still exist
}

void ThreadPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void ParallelFor(ThreadPool& pool, std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    struct Loop {
        std::atomic<std::size_t> next{0};
        std::size_t finished = 0;
        std::exception_ptr error;
        std::mutex mutex;
        std::condition_variable allDone;
    };
    // Shared, because a helper may start after the caller has returned; it then finds no index
    // left and leaves.
    auto loop = std::make_shared<Loop>();
    // `work` is touched only for items claimed before the caller returns.
    auto run = [loop, count, work = &work] {
        for (;;) {
            const std::size_t i = loop->next++;
            if (i >= count) return;
            std::exception_ptr error;
            try {
                (*work)(i);
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(loop->mutex);
            if (error && !loop->error) loop->error = error;
            // Failed items count as well, or the wait below would not end.
            if (++loop->finished == count) loop->allDone.notify_all();
        }
    };
    // The caller takes a share: 3 items on 8 workers need 2 helpers.
    const std::size_t helpers = std::min<std::size_t>(count - 1, static_cast<std::size_t>(pool.GetThreadCount()));
    for (std::size_t i = 0; i < helpers; ++i) pool.Submit(run);
    run();
    std::unique_lock lock(loop->mutex);
    loop->allDone.wait(lock, [&] { return loop->finished == count; });
    if (loop->error) std::rethrow_exception(loop->error);
}

}  // namespace torv::pack
