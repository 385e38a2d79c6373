#pragma once
#include <array>
#include <cstdint>

#include "platform/adapter/attribute_controller.h"
#include "platform/adapter/crtc.h"
#include "platform/adapter/dac.h"
#include "platform/adapter/graphics_controller.h"
#include "platform/adapter/sequencer.h"
#include "platform/adapter/timing.h"

namespace vga400 {

// The VGA adapter: every register, the four planes of 64 KB, the latches and
// the beam. Its state changes only through port writes and CPU stores and
// loads; everything else sees it read-only.
// Plane k of address a is byte k of planes()[a]: a CPU access and a scanout
// fetch both touch the same address of all four planes at once.
class VgaAdapter {
public:
    static constexpr std::uint32_t kPlaneSize = 0x10000;
    using Planes = std::array<std::uint32_t, kPlaneSize>;

    VgaAdapter();

    // I/O ports. Input status 1 tells where the beam is at `now`.
    void out(std::uint16_t port, std::uint8_t value);
    std::uint8_t in(std::uint16_t port, Picoseconds now);
    // 3DAh, or 3BAh when the miscellaneous output selects mono addressing.
    std::uint16_t input_status_port() const { return crtc_base() + 0xA; }
    // Input status 1: vertical retrace (bit 3), display disabled (bit 0).
    static constexpr std::uint8_t kStatusVerticalRetrace = 0x08;
    static constexpr std::uint8_t kStatusDisplayDisabled = 0x01;

    // CPU accesses at a linear address (segment x 16 + offset). Addresses
    // outside the memory window touch nothing; a load there reads FFh.
    void store(std::uint32_t linear, std::uint8_t value);
    std::uint8_t load(std::uint32_t linear);

    // The beam. A change of the timing registers waits for restart_raster().
    const Raster& raster() const { return raster_; }
    void restart_raster(Picoseconds now) { raster_.restart(now); }
    Picoseconds pass_retrace() { return raster_.pass_retrace(); }
    const RasterTiming& timing() const { return raster_.registered(); }

    // Counts the changes of anything the picture depends on (registers,
    // memory, the DAC): an equal count means the same picture.
    std::uint64_t generation() const {
        if (memory_changed_) {
            ++generation_;
            memory_changed_ = false;
        }
        return generation_;
    }

    const Sequencer& sequencer() const { return sequencer_; }
    const GraphicsController& graphics() const { return graphics_; }
    const Crtc& crtc() const { return crtc_; }
    const AttributeController& attribute() const { return attribute_; }
    const Dac& dac() const { return dac_; }
    std::uint8_t misc_output() const { return misc_output_; }
    const Planes& planes() const { return planes_; }
    std::uint32_t latches() const { return latches_; }
    std::uint8_t plane_byte(unsigned plane, std::uint32_t address) const {
        return static_cast<std::uint8_t>(planes_[address & 0xFFFF] >> (8 * plane));
    }

private:
    enum class Addressing : std::uint8_t { planar, chain4, odd_even };
    enum class WritePath : std::uint8_t { cpu_byte, latches, general };

    std::uint16_t crtc_base() const { return (misc_output_ & 0x01) ? 0x3D0 : 0x3B0; }
    void update_data_path();
    void update_timing() { raster_.retime(raster_timing(crtc_, sequencer_, misc_output_)); }
    std::uint32_t written_planes(std::uint8_t value) const;

    Sequencer sequencer_;
    GraphicsController graphics_;
    Crtc crtc_;
    AttributeController attribute_;
    Dac dac_;
    std::uint8_t misc_output_ = 0x63;
    std::uint8_t feature_control_ = 0x00;
    Planes planes_{};
    std::uint32_t latches_ = 0;
    Raster raster_;
    // A store only sets the flag, the cheapest mark on the hot path;
    // generation() counts it.
    mutable std::uint64_t generation_ = 0;
    mutable bool memory_changed_ = false;

    // The data path as the sequencer and graphics registers set it,
    // recomputed by update_data_path at each write of them.
    std::uint32_t window_base_ = 0;
    std::uint32_t window_size_ = 0;
    Addressing addressing_ = Addressing::planar;
    std::uint32_t planar_write_mask_ = 0;        // the map mask, one byte a plane
    WritePath write_path_ = WritePath::general;  // cpu_byte: write mode 0 storing the byte unchanged
};

}  // namespace vga400
