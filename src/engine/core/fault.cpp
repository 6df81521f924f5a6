/*
 * Counts and logs faults, and turns an exception from guarded work into one, so that the caller
 * carries on with false.
 */
#include "engine/core/fault.h"

#include "engine/core/log.h"

namespace torv {

namespace {
int gFaults = 0;
}

void Faults::Report(std::string_view where, std::string_view what) {
    ++gFaults;
    Log::Error("fault in {}: {}", where, what);
}

int Faults::Count() {
    return gFaults;
}
void Faults::Reset() {
    gFaults = 0;
}

// What `work` changed before it threw stays changed; just the exception stops here.
bool Faults::Guard(std::string_view where, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        Report(where, e.what());
    } catch (...) {
        Report(where, "an exception of unknown type");
    }
    return false;
}

}  // namespace torv
