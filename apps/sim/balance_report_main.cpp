// Reads the balance runs of many seeds (shoal_sim --balance FILE) and writes the report of them:
// balance.md and balance.svg in --out DIR. ./shoal balance runs the seeds and then this.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "apps/CommandLine.h"
#include "apps/sim/BalanceReport.h"

// A run file that cannot be used costs only its own place in the report. The exit code is 1 when
// no file is usable or the output cannot be written.
int main(int argc, char** argv) {
    CLI::App app{"Shoal balance report over many seeded simulations",
                 shoal::apps::CommandName(argv[0])};
    std::filesystem::path out = ".";
    std::vector<std::filesystem::path> files;
    app.add_option("--out", out, "folder for balance.md and balance.svg");
    app.add_option("runs", files, "the runs, one JSON file per seed")
        ->required()
        ->check(CLI::ExistingFile);
    if (auto exitCode = shoal::apps::ParseCommandLine(app, argc, argv)) {
        return *exitCode;
    }
    std::vector<shoal::apps::BalanceRun> runs;
    for (const auto& file : files) {
        std::ifstream in(file);
        // With exceptions turned off, bad JSON yields a discarded value instead of a throw, so one
        // broken file cannot end the loop. The reason "not JSON" stands for that case, since
        // FromJson is then not called.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        std::string why = "not JSON";
        std::optional<shoal::apps::BalanceRun> run;
        if (!json.is_discarded()) {
            run = shoal::apps::BalanceRun::FromJson(json, why);
        }
        if (!run) {
            std::cerr << "shoal_balance_report: " << file.string() << " is no balance run (" << why
                      << "); left out\n";
            continue;
        }
        runs.push_back(std::move(*run));
    }
    // Three files with one left out still give a report of two and exit code 0.
    if (runs.empty()) {
        std::cerr << "shoal_balance_report: no run to report on\n";
        return 1;
    }
    std::filesystem::create_directories(out);
    const shoal::apps::BalanceReport report(std::move(runs));
    std::ofstream markdown(out / "balance.md");
    std::ofstream svg(out / "balance.svg");
    report.WriteMarkdown(markdown, "balance.svg");
    report.WriteSvg(svg);
    // A stream that failed to open ignores writes and stays failed, so testing after both writes
    // covers the opening too.
    if (!markdown || !svg) {
        std::cerr << "shoal_balance_report: cannot write into " << out.string() << "\n";
        return 1;
    }
    return 0;
}
