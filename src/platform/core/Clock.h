// Real-time sources for the frame loop: the system's steady clock, or a manual one that tests step.
#pragma once

#include <chrono>

namespace Quenbrook::Platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double NowSeconds() = 0;
};

class SystemClock final : public Clock {
  public:
    double NowSeconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
  public:
    double NowSeconds() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

  private:
    double now_ = 0;
};

}  // namespace Quenbrook::Platform
