/*
 * Judges by the machine's interfaces alone and sends nothing: unless an override is set, the first
 * one that is up, running, not loopback and has an address counts as a local-area connection.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace torv {

Reachability NetworkReachability::Get() {
    if (_override) return *_override;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return Reachability::NotReachable;
    Reachability found = Reachability::NotReachable;
    for (const ifaddrs* at = list; at; at = at->ifa_next) {
        const unsigned flags = at->ifa_flags;
        if (at->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            found = Reachability::ViaLocalArea;
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace torv
