#pragma once
/// Conditions of the driver's scripts over the state object:
///   currency.coin >= 10 && screens has ShopUI && world != null
/// A clause is `PATH OP VALUE` (OP one of == != < <= > >= has lacks) or a bare `PATH`, which holds when
/// the value is there and neither false, null, 0, "" nor empty. Paths are dotted; a number picks
/// an array element (`elements.0.id`) and `count` the size of an array or object. Values are
/// numbers, true, false, null, "quoted text" or a bare word, which is text.
///
/// A clause whose path the state lacks does not hold, whatever its OP, unless it compares with
/// null: `world.id == null` holds and `world.id != null` fails while there is no `world.id`. A
/// misspelt path thus fails its script instead of passing unseen, and the failure names it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace torv::drive {

class Condition {
public:
    /// Parses a condition, or returns false with the reason in `error`.
    static bool Parse(std::string_view text, Condition& out, std::string& error);

    bool Holds(const nlohmann::ordered_json& state) const;
    /// For a failure message: each clause with the value it saw ("currency.coin = 4"), or where
    /// its path ends ("the state has no world.id (world is null)").
    std::string Explain(const nlohmann::ordered_json& state) const;

private:
    enum class Op { Truthy, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Has, Lacks };
    struct Clause {
        std::vector<std::string> path;
        std::string pathText;
        Op op = Op::Truthy;
        nlohmann::ordered_json value;
    };
    static bool Holds(const Clause& clause, const nlohmann::ordered_json& state);

    std::vector<Clause> _clauses;
};

/// `s` without the white space at its ends.
std::string_view Trim(std::string_view s);

/// The value at a dotted path, or none when the state lacks a step of it; then `missingStep`, when
/// given, receives the index of that step.
std::optional<nlohmann::ordered_json> Lookup(const nlohmann::ordered_json& state, const std::vector<std::string>& path,
                                             std::size_t* missingStep = nullptr);

}  // namespace torv::drive
