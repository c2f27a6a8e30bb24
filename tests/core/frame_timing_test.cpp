#include "core/frame_timing.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/options.h"
#include "platform/clock.h"

namespace {

struct TimingCase {
    const char* name;
    i32 auto_on;
    f32 scale;
    u32 frame_ms_each;   // steady frame time
    u32 presented_32;    // interval_per_32 from the presentation
    int updates;         // updates run before looking
    f32 expected;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

void ResetTiming() {
    auto_speed = 1;
    speed_scale = 1.0f;
    speed_factor = 0;
    std::memset(frame_ms, 0, sizeof frame_ms);
    frame_count = 0;
    last_update_time = 0;
    updates_since_start = 0;
    interval_per_32 = 0;
}

class FrameTiming : public ::testing::TestWithParam<TimingCase> {
protected:
    void SetUp() override {
        ResetTiming();
        UseVirtualClock(5000);
    }
    void TearDown() override {
        UseRealClock();
        ResetTiming();
    }
};

TEST_P(FrameTiming, SpeedFactorAfterUpdates) {
    const TimingCase& c = GetParam();
    auto_speed = c.auto_on;
    speed_scale = c.scale;
    interval_per_32 = c.presented_32;
    for (int i = 0; i < c.updates; i++) {
        UpdateSpeedFactor();
        AdvanceVirtualClock(c.frame_ms_each);
    }
    EXPECT_FLOAT_EQ(speed_factor, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTiming,
    ::testing::Values(
        // 32 x 20 / 320 once the start-up period is over.
        TimingCase{"Steady20msFullSpeed", 1, 1.0f, 20, 0, 100, 2.0f},
        TimingCase{"HalfSpeed10ms", 1, 0.5f, 10, 0, 100, 0.5f},
        // Without correction the step is fixed, whatever the frame rate.
        TimingCase{"AutoOffFullSpeed", 0, 1.0f, 20, 0, 3, 0.5f},
        TimingCase{"AutoOffDoubleSpeed", 0, 2.0f, 5, 0, 70, 1.0f},
        // Start-up: the speed setting itself until 32 frames were presented...
        TimingCase{"StartupNothingPresented", 1, 1.0f, 20, 0, 10, 1.0f},
        TimingCase{"StartupNothingPresentedHalf", 1, 0.5f, 20, 0, 51, 0.5f},
        // ... then the presentation's count.
        TimingCase{"StartupPresented640ms", 1, 1.0f, 20, 640, 10, 2.0f},
        TimingCase{"StartupPresented640msHalf", 1, 0.5f, 20, 640, 51, 1.0f},
        // An absurd presentation count is not believed.
        TimingCase{"StartupPresentedTooLong", 1, 1.0f, 20, 12800, 10, 1.0f},
        // The 52nd update (n = 51) is the first to use the ring.
        TimingCase{"FirstMeasuredUpdate", 1, 1.0f, 20, 640, 52, 2.0f}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST(MeasureFrame, FirstCallOnlyStartsTheClock) {
    ResetTiming();
    UseVirtualClock(7000);
    EXPECT_EQ(MeasureFrame(), 0.0f);
    EXPECT_EQ(last_update_time, 7000u);
    EXPECT_EQ(frame_count, 0u);
    UseRealClock();
    ResetTiming();
}

TEST(MeasureFrame, LongPauseWeighsOnTheNext32Frames) {
    ResetTiming();
    UseVirtualClock(1000);
    MeasureFrame();
    for (int i = 0; i < 40; i++) {
        AdvanceVirtualClock(10);
        MeasureFrame();
    }
    // One 3.2 s pause (e.g. while inactive), then steady 10 ms frames.
    AdvanceVirtualClock(3200);
    EXPECT_FLOAT_EQ(MeasureFrame(), (31 * 10 + 3200) / 320.0f);
    for (int i = 0; i < 31; i++) {
        AdvanceVirtualClock(10);
        MeasureFrame();
    }
    AdvanceVirtualClock(10);
    EXPECT_FLOAT_EQ(MeasureFrame(), 1.0f);  // the pause has left the average
    UseRealClock();
    ResetTiming();
}

TEST(MeasureFrame, ClockWrapGivesTheTrueInterval) {
    ResetTiming();
    UseVirtualClock(0xFFFFFFF0u);
    MeasureFrame();
    AdvanceVirtualClock(0x20);  // wraps past 0
    EXPECT_FLOAT_EQ(MeasureFrame(), 32.0f / 320.0f);
    EXPECT_EQ(frame_ms[0], 0x20u);
    UseRealClock();
    ResetTiming();
}

}  // namespace
