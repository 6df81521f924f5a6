/*
 * Finds a tree's description by name: first among the packed trees, then in a cache of parsed
 * built-in ones, and last by parsing the compiled-in text.
 */
#include "world/npc/behaviour/npc_trees.h"

#include <map>
#include <string>
#include <utility>

#include "engine/behaviour/behaviour_tree.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "world/npc/behaviour/npc_task_base.h"

namespace torv::world {

namespace {

// The trees as content/behaviour holds them, compiled in.
constexpr std::pair<std::string_view, std::string_view> kBuiltInTrees[] = {
#include "behaviour/built_in_trees.inc"
};

}  // namespace

std::string_view NpcTrees::BuiltInText(std::string_view name) {
    for (const auto& [treeName, text] : kBuiltInTrees)
        if (treeName == name) return text;
    return {};
}

std::shared_ptr<const BehaviourTreeDesc> NpcTrees::Get(std::string_view name) {
    RegisterNpcBehaviourTasks();
    // Asked before the cache, so a packed tree that turns up later still wins over a built-in one
    // already parsed.
    if (auto packed = BehaviourTrees::Find(name)) return packed;
    static std::map<std::string, std::shared_ptr<const BehaviourTreeDesc>, std::less<>> builtIn;
    if (auto it = builtIn.find(name); it != builtIn.end()) return it->second;
    std::vector<ContentError> errors;
    auto desc = ReadBehaviourTree(BuiltInText(name), name, errors, IsNpcBehaviourTask);
    for (const ContentError& error : errors) Log::Error("creature tree {}: {}", name, error.reason);
    // A single error rejects the whole tree. Nothing is cached then, so the next request parses
    // and logs again.
    if (!errors.empty() || !desc) return nullptr;
    builtIn.emplace(std::string(name), desc);
    return desc;
}

}  // namespace torv::world
