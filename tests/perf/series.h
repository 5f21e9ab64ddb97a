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
  double worst() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
  // The mean of the middle one of `blocks` runs of samples, in time order: one noisy stretch of a
  // shared machine does not move it.
  double blockMedian(int blocks = 5) const {
    if (v.empty()) return 0;
    std::vector<double> means;
    const size_t per = std::max<size_t>(1, v.size() / static_cast<size_t>(std::max(blocks, 1)));
    for (size_t b = 0; b + per <= v.size(); b += per) {
      double sum = 0;
      for (size_t i = b; i < b + per; ++i) sum += v[i];
      means.push_back(sum / static_cast<double>(per));
    }
    std::sort(means.begin(), means.end());
    return means[means.size() / 2];
  }
};

}  // namespace perf
