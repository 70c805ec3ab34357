#pragma once
// Console reporter that, after the usual output, prints the ratios of benchmark times
// measured in the same run (medians when repetitions are asked for).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Each pair: the measured benchmark's function name, and its reference's.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [measured, reference] : ratios_) {
            const auto a = times_.find(measured), b = times_.find(reference);
            if (a != times_.end() && b != times_.end() && b->second > 0)
                std::printf("%s / %s = %.2f\n", measured.c_str(), reference.c_str(), a->second / b->second);
        }
    }

    // Runs the benchmarks of the program with this reporter.
    static int Main(int argc, char** argv, std::vector<std::pair<std::string, std::string>> ratios) {
        benchmark::Initialize(&argc, argv);
        RatioReporter reporter(std::move(ratios));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }

private:
    std::vector<std::pair<std::string, std::string>> ratios_;
    std::map<std::string, double> times_;
};
