#pragma once
/// The command-line flags that every program shares, and the one way they report a bad argument.
/// Included only by the programs' main files.
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/window/window.h"

namespace torv {

/// Exit code for a bad command line.
inline constexpr int kBadArgumentExit = 2;

inline void AddAppFlags(CLI::App& cli, AppOptions& options) {
    cli.add_option("--data-dir", options.dataDir, "Folder of saves and settings (default: the XDG data folder)");
    cli.add_option("--server", options.server, "Game server address, or none (default: one inside the game)")
        ->check([](const std::string& value) -> std::string {
            if (value == "none" || value.starts_with("http://") || value.starts_with("https://")) return {};
            return "must be an http:// or https:// address, or none";
        });
    cli.add_option_function<std::string>(
           "--window",
           [&options](const std::string& value) {
               auto size = Window::ParseSize(value);
               if (!size) throw CLI::ValidationError("--window", "must be WIDTHxHEIGHT, such as 720x1280");
               options.windowSize = *size;
           },
           "Logical window size, WIDTHxHEIGHT (default 720x1280)")
        ->type_name("WxH");
    cli.add_flag("--dev", options.dev, "Development mode: logging and the developer tools");
}

/// Parses the command line. Returns the exit code when the program should stop now: 0 after
/// --help, 2 after a bad argument, which is reported in one line.
inline std::optional<int> ParseCommandLine(CLI::App& cli, int argc, char** argv) {
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        fmt::print(stderr, "{}: {}\n", cli.get_name(), e.what());
        return kBadArgumentExit;
    }
    return std::nullopt;
}

}  // namespace torv
