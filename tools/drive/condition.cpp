/*
 * Turns the text of a condition into clauses and judges them against a JSON state. Parse cuts the
 * text at `&&`, finds each clause's operator, reads its value and splits its path into steps.
 * Holds and Explain then walk those steps through Lookup, which gives a copy of the value or the
 * index of the step where the walk ended. One failing clause decides the whole result. When Parse
 * returns false, the condition may contain the clauses read before the bad one, so it is used only
 * after a true return.
 */
#include "condition.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>

namespace torv::drive {

namespace {

using Json = nlohmann::ordered_json;

/// Splits at `&&` outside quotes.
std::vector<std::string_view> SplitClauses(std::string_view text) {
    // A quote flips `quoted`, so `a == "x && y" && b` gives two parts. The last part is added
    // after the loop, which means a trailing `&&` leaves an empty part for Parse to refuse.
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text.compare(i, 2, "&&") == 0) {
            parts.push_back(Trim(text.substr(start, i - start)));
            start = i + 2;
            ++i;
        }
    }
    parts.push_back(Trim(text.substr(start)));
    return parts;
}

// The quoted form is tested first, so `"true"` and `"10"` stay text while the bare words become a
// boolean and a number. Text that is not a number to its last character, such as `10px`, falls
// through to plain text.
Json ParseValue(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text.substr(1, text.size() - 2));
    if (text == "true") return true;
    if (text == "false") return false;
    if (text == "null") return nullptr;
    double number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size()) {
        if (number == static_cast<double>(static_cast<long long>(number))) return static_cast<long long>(number);
        return number;
    }
    return std::string(text);
}

bool Truthy(const Json& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return !v.get_ref<const std::string&>().empty();
    return !v.empty();
}

/// Equality that treats 3 and 3.0 as one number.
bool SameValue(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    return a == b;
}

}  // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Each step moves `at` one level down; an empty path gives the whole state. The result is a copy,
// so it does not depend on how long the state lives.
std::optional<Json> Lookup(const Json& state, const std::vector<std::string>& path, std::size_t* missingStep) {
    const Json* at = &state;
    Json size;  // the size a `count` step gives
    for (std::size_t i = 0; i < path.size(); ++i) {
        const std::string& step = path[i];
        const auto missing = [&] {
            if (missingStep) *missingStep = i;
            return std::nullopt;
        };
        // An object's own `count` key wins over its size: {"count": 9} gives 9, {"a": 1, "b": 2}
        // gives 2. The size sits in a local outside the loop because `at` points to it until the
        // return.
        if (step == "count" && (at->is_array() || at->is_object()) && !(at->is_object() && at->contains(step))) {
            size = at->size();
            at = &size;
        } else if (at->is_object()) {
            auto it = at->find(step);
            if (it == at->end()) return missing();
            at = &*it;
        } else if (at->is_array()) {
            size_t index = 0;
            auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
            // The whole step has to be an index within the array: of three elements `2` is found,
            // while `3`, `-1` and `2x` are missing.
            if (ec != std::errc() || end != step.data() + step.size() || index >= at->size()) return missing();
            at = &(*at)[index];
        } else {
            return missing();
        }
    }
    return *at;
}

bool Condition::Parse(std::string_view text, Condition& out, std::string& error) {
    // The first symbol in this order that occurs in the clause is used, so the two-character ones
    // precede `>` and `<`; otherwise `coin >= 10` would be cut at `>` and leave `= 10` as the
    // value. The two words carry their spaces so that a step such as `hash` is not cut.
    static constexpr std::pair<std::string_view, Op> kOps[] = {
        {">=", Op::GreaterEqual}, {"<=", Op::LessEqual}, {"==", Op::Equal},  {"!=", Op::NotEqual},
        {">", Op::Greater},       {"<", Op::Less},       {" has ", Op::Has}, {" lacks ", Op::Lacks}};
    out._clauses.clear();
    if (Trim(text).empty()) {
        error = "an empty condition";
        return false;
    }
    for (std::string_view part : SplitClauses(text)) {
        if (part.empty()) {
            error = "an empty clause beside &&";
            return false;
        }
        Clause clause;
        // With no operator found, the whole clause stays the path and the operator stays Truthy.
        // The check below then refuses `coin 10`, whose space shows that it is no bare path.
        std::string_view pathText = part;
        for (auto [symbol, op] : kOps) {
            const auto at = part.find(symbol);
            if (at == std::string_view::npos) continue;
            pathText = Trim(part.substr(0, at));
            const auto valueText = Trim(part.substr(at + symbol.size()));
            if (valueText.empty()) {
                error = fmt::format("no value after {} in \"{}\"", Trim(symbol), part);
                return false;
            }
            clause.op = op;
            clause.value = ParseValue(valueText);
            break;
        }
        if (pathText.empty() || pathText.find_first_of(" \t\"") != std::string_view::npos) {
            error = fmt::format("\"{}\" is not PATH OP VALUE", part);
            return false;
        }
        clause.pathText = std::string(pathText);
        size_t start = 0;
        // `<=` gives a path that ends in a dot one more pass: for `world.` it starts at 6, the
        // length, and finds the empty step to refuse.
        while (start <= pathText.size()) {
            const auto dot = pathText.find('.', start);
            const auto step =
                pathText.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
            if (step.empty()) {
                error = fmt::format("an empty step in the path {}", pathText);
                return false;
            }
            clause.path.emplace_back(step);
            if (dot == std::string_view::npos) break;
            start = dot + 1;
        }
        out._clauses.push_back(std::move(clause));
    }
    return true;
}

bool Condition::Holds(const Clause& clause, const Json& state) {
    const std::optional<Json> found = Lookup(state, clause.path);
    const Json& want = clause.value;
    // Has to come before the switch: `lacks` is the negation of `has` and would otherwise hold for
    // a path that is not there.
    if (!found) return clause.op == Op::Equal && want.is_null();
    const Json& seen = *found;
    switch (clause.op) {
        case Op::Truthy:
            return Truthy(seen);
        case Op::Equal:
            return SameValue(seen, want);
        case Op::NotEqual:
            return !SameValue(seen, want);
        case Op::Lacks:
            return !Holds(Clause{clause.path, clause.pathText, Op::Has, clause.value}, state);
        case Op::Has:
            if (seen.is_array())
                return std::any_of(seen.begin(), seen.end(), [&](const Json& e) { return SameValue(e, want); });
            if (seen.is_object() && want.is_string()) return seen.contains(want.get<std::string>());
            if (seen.is_string() && want.is_string())
                return seen.get_ref<const std::string&>().find(want.get<std::string>()) != std::string::npos;
            return false;
        default:
            break;
    }
    // Orderings compare numbers with numbers and text with text; anything else does not hold.
    int order = 0;
    if (seen.is_number() && want.is_number()) {
        const double a = seen.get<double>(), b = want.get<double>();
        order = a < b ? -1 : a > b ? 1 : 0;
    } else if (seen.is_string() && want.is_string()) {
        order = seen.get_ref<const std::string&>().compare(want.get_ref<const std::string&>());
        order = order < 0 ? -1 : order > 0 ? 1 : 0;
    } else {
        return false;
    }
    switch (clause.op) {
        case Op::Less:
            return order < 0;
        case Op::LessEqual:
            return order <= 0;
        case Op::Greater:
            return order > 0;
        case Op::GreaterEqual:
            return order >= 0;
        default:
            return false;
    }
}

bool Condition::Holds(const Json& state) const {
    return std::all_of(_clauses.begin(), _clauses.end(), [&](const Clause& c) { return Holds(c, state); });
}

std::string Condition::Explain(const Json& state) const {
    std::string out;
    for (const auto& clause : _clauses) {
        if (!out.empty()) out += ", ";
        std::size_t missingStep = 0;
        if (const auto seen = Lookup(state, clause.path, &missingStep)) {
            out += fmt::format("{} = {}", clause.pathText, seen->dump());
            continue;
        }
        out += fmt::format("the state has no {}", clause.pathText);
        if (missingStep == 0) continue;
        // Where the path ends, so that a misspelt step shows beside what stands there.
        const std::vector<std::string> reached(clause.path.begin(), clause.path.begin() + missingStep);
        // `missingStep` is the first step that failed, so the steps before it resolve again and
        // the optional has a value. For `elements.7.id` with three elements it is 1, and the text
        // ends in "(elements holds 3)".
        const Json above = *Lookup(state, reached);
        std::string reachedText = reached.front();
        for (auto step = reached.begin() + 1; step != reached.end(); ++step) reachedText += "." + *step;
        if (above.is_object())
            out += fmt::format(" ({} has no {})", reachedText, clause.path[missingStep]);
        else if (above.is_array())
            out += fmt::format(" ({} holds {})", reachedText, above.size());
        else
            out += fmt::format(" ({} is {})", reachedText, above.dump());
    }
    return out;
}

}  // namespace torv::drive
