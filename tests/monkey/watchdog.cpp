/*
 * Times the gaps between key requests from two sides: Feed stamps each request in an atomic, and a
 * thread of its own looks at that stamp every 250 ms. The mutex guards only the stop flag, so Feed
 * waits for no lock.
 */
#include "tests/monkey/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace nimbo::testing {

Watchdog::Watchdog(std::chrono::seconds bound, std::function<std::string()> report)
    : bound_(bound),
      report_(std::move(report)),
      last_feed_(Clock::now().time_since_epoch().count()),
      thread_([this] { Watch(); }) {}

Watchdog::~Watchdog() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  thread_.join();
}

void Watchdog::Feed() {
  const Clock::rep now = Clock::now().time_since_epoch().count();
  const Clock::rep waited = now - last_feed_.exchange(now);
  if (waited > longest_.load()) longest_.store(waited);
}

std::chrono::milliseconds Watchdog::LongestWait() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration(longest_.load()));
}

void Watchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!stop_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stopping_; })) {
    const Clock::duration waited =
        Clock::now().time_since_epoch() - Clock::duration(last_feed_.load());
    if (waited < bound_) continue;
    const std::string report =
        "The program asked for no key for " + std::to_string(bound_.count()) + " s.\n" + report_();
    std::fputs(report.c_str(), stderr);
    std::fflush(stderr);
    // _Exit runs no destructors or exit handlers, which could wait on the stuck thread; it need
    // not flush stdio either, hence the flush above.
    std::_Exit(1);
  }
}

}  // namespace nimbo::testing
