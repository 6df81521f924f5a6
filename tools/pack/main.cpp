// torv-pack: content/ to bundles. Exit codes: 0 packed, 1 the content was refused, 2 bad arguments.
#include <fmt/format.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include "engine/core/content_error.h"
#include "pack/pack.h"

// Turns the command line into PackOptions, runs Pack once and reports the outcome: errors go to
// stderr, the closing summary to stdout, and the exit code tells success from refusal.
int main(int argc, char** argv) {
    torv::pack::PackOptions options;
    CLI::App app{"Packs the game's content into bundles.", "torv-pack"};
    app.add_option("--content", options.content, "the content folder")->capture_default_str();
    app.add_option("--out", options.out, "the bundle folder")->capture_default_str();
    app.add_option("--jobs", options.jobs, "worker threads (0: one per core)")->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would
        // end as a bad argument with code 2.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        fmt::print(stderr, "torv-pack: {}\n", e.what());
        return 2;
    }
    // Progress rewrites one terminal line with control codes, which would litter a file or pipe.
    options.progress = ::isatty(STDERR_FILENO) != 0;

    const auto report = torv::pack::Pack(options);
    for (const auto& e : report.errors) fmt::print(stderr, "{}\n", torv::Describe(e));
    if (!report.failure.empty()) fmt::print(stderr, "torv-pack: {}\n", report.failure);
    if (!report.Ok()) {
        fmt::print(stderr, "torv-pack: refused; the bundles in {} are unchanged\n", options.out.string());
        return 1;
    }
    fmt::print("torv-pack: {} built, {} unchanged{}\n", report.built, report.kept,
               report.removed ? fmt::format(", {} removed", report.removed) : std::string());
    return 0;
}
