// The time from a vertical retrace in the model to the frame on the window:
// the scanout of the planar 320x400 picture and the window's show of it,
// one frame every 1/70 s as in real pace. Needs a display (DISPLAY, or
// SDL_VIDEODRIVER=dummy for the software path alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench/planar_machine.h"
#include "platform/adapter/scanout.h"
#include "platform/machine.h"
#include "platform/window/window_display.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFramePeriod = std::chrono::microseconds(14268);  // 70.09 Hz

void retrace_to_window(benchmark::State& state, bool picture_changes) {
    std::string why_not;
    auto window = vga400::open_window(why_not);
    if (!window) {
        state.SkipWithError(("no window: " + why_not).c_str());
        return;
    }
    vga400::bench::patterned_planar_machine();
    vga400::Frame frame;
    vga400::scan_out(vga400::machine().vga(), frame);
    window->show(frame);  // the first frame also makes the texture
    double longest = 0;
    std::uint8_t colour = 0;
    for (auto _ : state) {
        if (picture_changes) clear_screen(++colour, 0xA000);
        std::this_thread::sleep_for(kFramePeriod);
        auto retrace = Clock::now();
        vga400::scan_out(vga400::machine().vga(), frame);
        window->show(frame);
        double seconds = std::chrono::duration<double>(Clock::now() - retrace).count();
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["longest_ms"] = longest * 1000;
}

void BM_RetraceToWindowNewPicture(benchmark::State& state) { retrace_to_window(state, true); }
void BM_RetraceToWindowSamePicture(benchmark::State& state) { retrace_to_window(state, false); }

BENCHMARK(BM_RetraceToWindowNewPicture)->UseManualTime()->Iterations(140)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetraceToWindowSamePicture)->UseManualTime()->Iterations(140)->Unit(benchmark::kMillisecond);

}  // namespace
