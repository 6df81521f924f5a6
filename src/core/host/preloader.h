#pragma once
/// Loads the tables and preloads what the first scenes need, reporting progress as it goes.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/task/task.h"

#include "engine/scene/ref.h"

namespace torv::core {

class IAssetVisitor;

class Preloader {
public:
    /// Loads in flight before the routine waits for some of them to finish.
    static constexpr std::size_t kMaxInFlight = 500;
    static constexpr std::size_t kHeldCapacity = 1024;

    using Progress = std::function<void(int loaded, int total)>;
    /// True for an error.
    using Finished = std::function<void(bool error)>;

    Preloader(Progress progress, Finished finished);
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    /// Loads the tables; when they load, starts the preloading routine.
    void Start();

    /// Starts reading the bundles that the preloading asks for, before the game has a window: the
    /// element sheet alone takes longer to decode than the frames before the loader asks for it.
    /// The reads are held until a preloading has asked for the same bundles.
    static void BeginReading();

    /// One pass over the queue: loaded handles move to `held`, the others wait at the tail.
    /// Returns how many moved. A handle that will never load is left in the queue and named in
    /// `error`.
    static int Drain(std::vector<std::shared_ptr<IAssetVisitor>>& queue,
                     std::vector<std::shared_ptr<IAssetVisitor>>& held, std::string& error);

    const std::string& GetError() const { return _error; }
    int HeldCount() const { return static_cast<int>(_preloadedVisitors.size()); }

private:
    Task<> Preloading();
    std::vector<std::shared_ptr<IAssetVisitor>> RequestAll() const;

    Progress _progress;
    Finished _finished;
    /// Made in `Start`, before the routine's first frame; the routine takes them over.
    std::vector<std::shared_ptr<IAssetVisitor>> _requests;
    std::vector<std::shared_ptr<IAssetVisitor>> _preloadedVisitors;
    std::string _error;
    /// Ends the routines that use this object when it goes.
    Object _owner;
};

}  // namespace torv::core
