// A watchdog for a program that must ask for keys: when no key is asked for within its bound of
// real time, it prints the report and ends the test process.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace nimbo::testing {

class Watchdog {
 public:
  Watchdog(std::chrono::seconds bound, std::function<std::string()> report);
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog();

  // A key was asked for.
  void Feed();
  // The longest time between two feeds so far.
  std::chrono::milliseconds LongestWait() const;

 private:
  void Watch();

  using Clock = std::chrono::steady_clock;
  const std::chrono::seconds bound_;
  const std::function<std::string()> report_;
  std::atomic<Clock::rep> last_feed_;
  std::atomic<Clock::rep> longest_{0};
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace nimbo::testing
