// The hot paths of the PC model: a video-memory store, a latch move and the
// scanout of one 320x400 frame.
#include <benchmark/benchmark.h>

#include "bench/planar_machine.h"
#include "platform/adapter/scanout.h"

namespace {

using vga400::bench::patterned_planar_machine;
using vga400::bench::planar_machine;

// Setup stays outside the timed loop, so the rate reported is that of single byte stores.
void BM_PlanarByteStore(benchmark::State& state) {
    planar_machine();
    std::uint16_t offset = 0;
    for (auto _ : state) {
        mem_store8(0xA000, offset, static_cast<std::uint8_t>(offset));
        // Wraps from 31999 to 0, keeping the walk within the 80 x 400 bytes of one page.
        offset = static_cast<std::uint16_t>(offset + 1) % 32000;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanarByteStore);

void BM_LatchMove(benchmark::State& state) {
    planar_machine();
    set_write_mode(1);
    set_plane_enable();
    std::uint16_t offset = 0;
    for (auto _ : state) {
        // The load fills the latches from all four planes; in write mode 1 the store writes those
        // latches and ignores its 0, so one pair moves four pixels.
        mem_load8(0xA000, offset);
        mem_store8(0xA7D0, offset, 0);
        offset = static_cast<std::uint16_t>(offset + 1) % 32000;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatchMove);

void BM_ScanOutPlanarFrame(benchmark::State& state) {
    patterned_planar_machine();
    vga400::Frame frame;
    for (auto _ : state) {
        vga400::scan_out(vga400::machine().vga(), frame);
        // Nothing else reads the pixels; this keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_ScanOutPlanarFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
