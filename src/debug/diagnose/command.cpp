/*
 * Parses a console line by cutting it at the first question mark, then at ampersands, then at
 * equals signs. The cutting works on views into the caller's line, and text is copied when it is
 * stored in the command, so the result can outlive that line.
 */
#include "debug/diagnose/command.h"

#include <cctype>
#include <vector>

namespace torv::debug {

namespace {

std::string_view Trim(std::string_view text) {
    // The cast is needed because isspace is undefined for negative values, which UTF-8 bytes
    // become where char is signed.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

/// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is a piece too, so "a&" gives "a" and "", and an
            // empty text gives one empty piece.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

std::optional<Command> Command::From(std::string_view line) {
    line = Trim(line);
    if (line.empty()) return std::nullopt;
    Command command;
    const std::size_t question = line.find('?');
    if (question == std::string_view::npos) {
        command.uri = std::string(line);
        return command;
    }
    // The name is not trimmed again: "report ?id=7" names "report ", which nothing accepts.
    command.uri = std::string(line.substr(0, question));
    for (std::string_view piece : Split(line.substr(question + 1), '&')) {
        const auto parts = Split(piece, '=');
        // A piece without an equals sign, or with more than one, keeps its key and gets an empty
        // value: "k=1=2" stores "k" with "".
        const std::string_view value = parts.size() == 2 ? Trim(parts[1]) : std::string_view{};
        command.args[std::string(Trim(parts[0]))] = std::string(value);
    }
    return command;
}

}  // namespace torv::debug
