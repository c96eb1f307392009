#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace rokka_bench {

// A console reporter that also keeps every run's items per second by run
// name (single runs, or only the medians when just aggregates are shown),
// so that a benchmark binary can print ratios between its runs at the end.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")) {
                continue;
            }
            const auto rate = run.counters.find("items_per_second");
            if (rate != run.counters.end()) {
                rates_[run.run_name.str()].push_back(rate->second.value);
            }
        }
    }

protected:
    // The rates of the runs whose names start with `prefix`, by name.
    std::map<std::string, std::vector<double>> ratesOf(const std::string& prefix) const {
        std::map<std::string, std::vector<double>> found;
        for (const auto& [name, rates] : rates_) {
            if (name.rfind(prefix, 0) == 0) {
                found[name] = rates;
            }
        }
        return found;
    }

    // The median of all the rates of the runs whose names start with
    // `prefix`, or 0 when there are none.
    double medianRateOf(const std::string& prefix) const {
        std::vector<double> all;
        for (const auto& [name, rates] : ratesOf(prefix)) {
            all.insert(all.end(), rates.begin(), rates.end());
        }
        return median(std::move(all));
    }

    static double median(std::vector<double> rates) {
        if (rates.empty()) {
            return 0;
        }
        std::sort(rates.begin(), rates.end());
        return rates[rates.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> rates_;
};

}  // namespace rokka_bench
