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

// The VGA adapter: every register, the four planes of 64 KB and the latches.
// Plane k of address a is byte k of planes[a]: a CPU access and a scanout
// fetch both touch the same address of all four planes at once.
class VgaAdapter {
public:
    static constexpr std::uint32_t kPlaneSize = 0x10000;

    Sequencer sequencer;
    GraphicsController graphics;
    Crtc crtc;
    AttributeController attribute;
    Dac dac;
    std::uint8_t misc_output = 0x63;
    std::uint8_t feature_control = 0x00;
    std::array<std::uint32_t, kPlaneSize> planes{};
    std::uint32_t latches = 0;

    // Bumped whenever a register that shapes the raster timing changes.
    unsigned timing_generation = 0;

    // I/O ports. Input status 1 needs the beam position, which the caller
    // passes in as the vertical retrace state.
    void out(std::uint16_t port, std::uint8_t value);
    std::uint8_t in(std::uint16_t port, bool in_vertical_retrace, bool in_blanking);

    // CPU accesses at a linear address (segment x 16 + offset). Addresses
    // outside the memory window touch nothing; a load there reads FFh.
    void store(std::uint32_t linear, std::uint8_t value);
    std::uint8_t load(std::uint32_t linear);

    RasterTiming timing() const;

    // Derives the CPU data path from the sequencer and graphics registers;
    // called after any change of them that does not come through out().
    void update_data_path();

    std::uint8_t plane_byte(unsigned plane, std::uint32_t address) const {
        return static_cast<std::uint8_t>(planes[address & 0xFFFF] >> (8 * plane));
    }
    void set_plane_byte(unsigned plane, std::uint32_t address, std::uint8_t value) {
        std::uint32_t shift = 8 * plane;
        std::uint32_t& cell = planes[address & 0xFFFF];
        cell = (cell & ~(0xFFu << shift)) | (std::uint32_t{value} << shift);
    }

private:
    enum class Addressing : std::uint8_t { planar, chain4, odd_even };

    bool colour_io() const { return misc_output & 0x01; }
    std::uint32_t written_planes(std::uint8_t value) const;

    // The data path as the registers set it, kept up to date by update_data_path.
    std::uint32_t window_base_ = 0xB8000;
    std::uint32_t window_size_ = 0x8000;
    Addressing addressing_ = Addressing::odd_even;
    std::uint32_t planar_write_mask_ = 0;  // the map mask, one byte a plane
    enum class WritePath : std::uint8_t { cpu_byte, latches, general };
    WritePath write_path_ = WritePath::general;  // cpu_byte: write mode 0 storing the byte unchanged
};

}  // namespace vga400
