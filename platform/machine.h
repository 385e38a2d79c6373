#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/adapter/scanout.h"
#include "platform/adapter/timing.h"
#include "platform/adapter/vga_adapter.h"
#include "platform/display.h"
#include "platform/far_heap.h"
#include "platform/frame.h"
#include "platform/keys.h"
#include "platform/pacer.h"
#include "platform/recorder.h"
#include "platform/settings.h"

namespace vga400 {

// What each access costs on an ISA-bus VGA.
inline constexpr Picoseconds kPortAccessTime = 1 * kPicosPerMicrosecond;
inline constexpr Picoseconds kMemoryAccessTime = kPicosPerMicrosecond / 2;

// The PC that the programs run on: the adapter, one virtual clock, the far
// heap, the keyboard and the front-ends, set up from Settings.
class Machine {
public:
    explicit Machine(const Settings& settings);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Ports.
    void out8(std::uint16_t port, std::uint8_t value);
    void out16(std::uint16_t port, std::uint16_t value);
    std::uint8_t in8(std::uint16_t port);

    // Video memory at segment:offset.
    void store8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
        if (recording_) recorder_.record({Access::Kind::st8, segment, offset, value});
        memory_access();
        vga_.store(linear(segment, offset), value);
    }
    void store16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
        if (recording_) recorder_.record({Access::Kind::st16, segment, offset, value});
        memory_access();
        vga_.store(linear(segment, offset), static_cast<std::uint8_t>(value));
        memory_access();
        vga_.store(linear(segment, static_cast<std::uint16_t>(offset + 1)), static_cast<std::uint8_t>(value >> 8));
    }
    std::uint8_t load8(std::uint16_t segment, std::uint16_t offset) {
        memory_access();
        std::uint8_t value = vga_.load(linear(segment, offset));
        if (recording_) recorder_.record({Access::Kind::ld8, segment, offset, value});
        return value;
    }

    // Video BIOS.
    void bios_set_mode(std::uint8_t mode);
    void bios_set_dac_block(std::uint8_t first, std::uint16_t count, const std::uint8_t* table);

    // Runtime.
    void* far_allocate(std::uint64_t bytes) { return heap_.allocate(bytes); }
    void far_release(void* block) { heap_.release(block); }
    int wait_key();
    void delay(unsigned milliseconds);

    // For tests, tools and front-ends.
    VgaAdapter& vga() { return vga_; }
    Recorder& recorder() { return recorder_; }
    FarHeap& heap() { return heap_; }
    Picoseconds now() const { return now_; }
    std::uint64_t frames_scanned() const { return frame_count_; }
    bool in_vertical_retrace() const;
    Frame screen() const;  // what the display shows now

    static std::uint32_t linear(std::uint16_t segment, std::uint16_t offset) {
        return (std::uint32_t{segment} << 4) + offset;
    }

private:
    void memory_access() {
        polling_ = false;
        tick(kMemoryAccessTime);
    }
    void tick(Picoseconds cost) {
        now_ += cost;
        if (now_ >= vga_.raster().next_retrace()) pass_retraces();
    }
    void pass_retraces();
    void on_retrace(Picoseconds when);
    void save_frame_if_new(const Frame& frame, unsigned key_wait);  // key_wait 0: at a retrace
    [[noreturn]] void out_of_keys();
    KeySource& key_source();

    VgaAdapter vga_;
    Recorder recorder_;
    bool recording_;
    FarHeap heap_;
    Pacer pacer_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<KeySource> keys_;  // script or terminal; none when the window gives the keys
    std::string snapshots_dir_;
    std::string frames_dir_;

    Picoseconds now_ = 0;
    std::uint64_t frame_count_ = 0;
    bool polling_ = false;          // the last access read input status 1
    bool poll_saw_change_ = false;  // ... and found the retrace bit changed since the read before
    bool last_retrace_ = false;     // the retrace bit of the last status read
    unsigned key_waits_ = 0;
    ScanoutCache scanout_;
    Frame last_written_frame_;
    std::uint64_t written_generation_ = ~std::uint64_t{0};  // the adapter's, at the last frame file check
};

// The machine the platform calls go to, made from the environment on first
// use. Tests install a fresh one with their own settings.
namespace detail {
extern Machine* current_machine;
Machine& machine_from_environment();
}  // namespace detail

inline Machine& machine() {
    return detail::current_machine ? *detail::current_machine : detail::machine_from_environment();
}
Machine& install_machine(const Settings& settings);

}  // namespace vga400
