#include "platform/adapter/vga_adapter.h"

namespace vga400 {
namespace {

// Bit k of a nibble becomes byte k of the word: 0h..Fh -> one mask per plane.
constexpr std::array<std::uint32_t, 16> kPlaneMasks = [] {
    std::array<std::uint32_t, 16> masks{};
    for (unsigned n = 0; n < 16; ++n)
        for (unsigned k = 0; k < 4; ++k)
            if (n & (1u << k)) masks[n] |= 0xFFu << (8 * k);
    return masks;
}();

constexpr std::uint32_t broadcast(std::uint8_t byte) { return byte * 0x01010101u; }

constexpr std::uint8_t rotate_right(std::uint8_t value, unsigned count) {
    return static_cast<std::uint8_t>((value >> count) | (value << ((8 - count) & 7)));
}

}  // namespace

void VgaAdapter::update_data_path() {
    static constexpr std::uint32_t kBase[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
    static constexpr std::uint32_t kSize[4] = {0x20000, 0x10000, 0x8000, 0x8000};
    window_base_ = kBase[graphics.memory_map()];
    window_size_ = kSize[graphics.memory_map()];
    addressing_ = sequencer.chain4()     ? Addressing::chain4
                  : sequencer.odd_even() ? Addressing::odd_even
                                         : Addressing::planar;
    planar_write_mask_ = kPlaneMasks[sequencer.map_mask];
    bool plain = graphics.write_mode() == 0 && graphics.data_rotate == 0 && graphics.enable_set_reset == 0 &&
                 graphics.bit_mask == 0xFF;
    write_path_ = plain ? WritePath::cpu_byte : graphics.write_mode() == 1 ? WritePath::latches : WritePath::general;
}

std::uint32_t VgaAdapter::written_planes(std::uint8_t value) const {
    auto logical = [this](std::uint32_t data) {
        switch (graphics.logical_function()) {
            case 1: return data & latches;
            case 2: return data | latches;
            case 3: return data ^ latches;
            default: return data;
        }
    };
    std::uint32_t bit_mask = broadcast(graphics.bit_mask);
    switch (graphics.write_mode()) {
        case 0: {
            std::uint32_t data = broadcast(rotate_right(value, graphics.rotate_count()));
            std::uint32_t forced = kPlaneMasks[graphics.enable_set_reset];
            data = (data & ~forced) | (kPlaneMasks[graphics.set_reset] & forced);
            return (logical(data) & bit_mask) | (latches & ~bit_mask);
        }
        case 1: return latches;
        case 2: return (logical(kPlaneMasks[value & 0x0F]) & bit_mask) | (latches & ~bit_mask);
        default: {
            std::uint32_t mask = broadcast(rotate_right(value, graphics.rotate_count()) & graphics.bit_mask);
            return (logical(kPlaneMasks[graphics.set_reset]) & mask) | (latches & ~mask);
        }
    }
}

void VgaAdapter::store(std::uint32_t linear, std::uint8_t value) {
    std::uint32_t address = linear - window_base_;  // below the window wraps to a large value
    if (address >= window_size_) return;
    std::uint32_t mask = planar_write_mask_;
    if (addressing_ == Addressing::chain4) {
        mask = kPlaneMasks[sequencer.map_mask & (1u << (address & 3))];
        address &= ~3u;
    } else if (addressing_ == Addressing::odd_even) {
        mask = kPlaneMasks[sequencer.map_mask & ((address & 1) ? 0x0A : 0x05)];
        address &= ~1u;
    }
    std::uint32_t data = write_path_ == WritePath::cpu_byte  ? broadcast(value)
                         : write_path_ == WritePath::latches ? latches
                                                             : written_planes(value);
    std::uint32_t& cell = planes[address & 0xFFFF];
    cell = (cell & ~mask) | (data & mask);
}

std::uint8_t VgaAdapter::load(std::uint32_t linear) {
    std::uint32_t address = linear - window_base_;
    if (address >= window_size_) return 0xFF;
    unsigned plane = graphics.read_map_select;
    if (addressing_ == Addressing::chain4) {
        plane = address & 3;
        address &= ~3u;
    } else if (addressing_ == Addressing::odd_even) {
        plane = (plane & 2) | (address & 1);
        address &= ~1u;
    }
    latches = planes[address & 0xFFFF];
    if (graphics.read_mode() == 0) return static_cast<std::uint8_t>(latches >> (8 * plane));
    // Colour compare: a bit is set where every plane that counts matches.
    std::uint32_t differ = (latches ^ kPlaneMasks[graphics.color_compare]) & kPlaneMasks[graphics.color_dont_care];
    std::uint32_t any = differ | (differ >> 8) | (differ >> 16) | (differ >> 24);
    return static_cast<std::uint8_t>(~any);
}

void VgaAdapter::out(std::uint16_t port, std::uint8_t value) {
    std::uint16_t crtc_base = colour_io() ? 0x3D0 : 0x3B0;
    if (port == crtc_base + 4) {
        crtc.index = value;
        return;
    }
    if (port == crtc_base + 5) {
        if (crtc.write(value)) ++timing_generation;
        return;
    }
    if (port == crtc_base + 0xA) {
        feature_control = value;
        return;
    }
    switch (port) {
        case 0x3C0: attribute.write(value); break;
        case 0x3C2:
            misc_output = value;
            ++timing_generation;
            break;
        case 0x3C4: sequencer.index = value; break;
        case 0x3C5:
            sequencer.write(value);
            if ((sequencer.index & 0x07) == 1) ++timing_generation;
            update_data_path();
            break;
        case 0x3C6: dac.pel_mask = value; break;
        case 0x3C7: dac.set_read_index(value); break;
        case 0x3C8: dac.set_write_index(value); break;
        case 0x3C9: dac.write_data(value); break;
        case 0x3CE: graphics.index = value; break;
        case 0x3CF:
            graphics.write(value);
            update_data_path();
            break;
        default: break;  // nothing answers there
    }
}

std::uint8_t VgaAdapter::in(std::uint16_t port, bool in_vertical_retrace, bool in_blanking) {
    std::uint16_t crtc_base = colour_io() ? 0x3D0 : 0x3B0;
    if (port == crtc_base + 4) return crtc.index;
    if (port == crtc_base + 5) return crtc.read();
    if (port == crtc_base + 0xA) {
        attribute.expecting_data = false;
        return static_cast<std::uint8_t>((in_vertical_retrace ? 0x08 : 0) | (in_blanking ? 0x01 : 0));
    }
    switch (port) {
        case 0x3C0: return attribute.index;
        case 0x3C1: return attribute.read_data();
        case 0x3C2: return 0x10;  // input status 0: switch sense
        case 0x3C4: return sequencer.index;
        case 0x3C5: return sequencer.read();
        case 0x3C6: return dac.pel_mask;
        case 0x3C7: return dac.state();
        case 0x3C8: return dac.write_index;
        case 0x3C9: return dac.read_data();
        case 0x3CA: return feature_control;
        case 0x3CC: return misc_output;
        case 0x3CE: return graphics.index;
        case 0x3CF: return graphics.read();
        default: return 0xFF;
    }
}

RasterTiming VgaAdapter::timing() const {
    constexpr std::int64_t kDotClocks[4] = {25'175'000, 28'322'000, 25'175'000, 25'175'000};
    std::int64_t dot_clock = kDotClocks[(misc_output >> 2) & 3];
    std::int64_t dots_per_char = (sequencer.clocking_mode & 0x01) ? 8 : 9;
    if (sequencer.clocking_mode & 0x08) dots_per_char *= 2;  // dot clock halved

    RasterTiming t;
    t.total_chars = crtc.horizontal_total();
    t.display_chars = crtc.horizontal_display_end();
    std::int64_t dots = t.total_chars * dots_per_char;
    t.line = (dots * 1'000'000'000'000 + dot_clock / 2) / dot_clock;
    t.lines_per_frame = crtc.vertical_total();
    t.display_lines = crtc.vertical_display_end();
    t.retrace_start = crtc.vertical_retrace_start();
    unsigned end = t.retrace_start + 1;
    while ((end & 0x0F) != crtc.vertical_retrace_end_low4()) ++end;
    t.retrace_lines = end - t.retrace_start;
    return t;
}

}  // namespace vga400
