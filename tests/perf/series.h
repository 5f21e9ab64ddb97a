#pragma once
// Timings of a benchmark: a clock, milliseconds between two of its readings, and a series of
// samples with its mean and percentiles.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace perf {

using Clock = std::chrono::steady_clock;

inline double ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Series {
  std::vector<double> v;
  double mean() const {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
  }
  // Nearest rank: with fewer than a hundred samples the 99th percentile is the slowest one.
  double percentile(double p) const {
    if (v.empty()) return 0;
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(s.size())));
    return s[std::clamp<size_t>(rank, 1, s.size()) - 1];
  }
};

}  // namespace perf
