/*
 * Models the adapter's port decoding and its CPU path to the four planes. Port writes update the
 * register blocks, and those that matter to memory access or timing also refresh derived state:
 * update_data_path() for the window, addressing and write path, update_timing() for the raster.
 * store() and load() then work from that derived state, sharing the latches that a load fills and
 * later stores may use. One 32-bit word holds the bytes of all four planes at an address, so plane
 * selection and latch logic are plain mask operations.
 */
#include "platform/adapter/vga_adapter.h"

namespace vga400 {
namespace {

// Bit k of a nibble becomes byte k of the word: 0h..Fh -> one mask per plane.
constexpr std::array<std::uint32_t, 16> kPlaneMasks = [] {
    // For example 5h, planes 0 and 2, gives 00FF00FFh.
    std::array<std::uint32_t, 16> masks{};
    for (unsigned n = 0; n < 16; ++n)
        for (unsigned k = 0; k < 4; ++k)
            if (n & (1u << k)) masks[n] |= 0xFFu << (8 * k);
    return masks;
}();

constexpr std::uint32_t broadcast(std::uint8_t byte) { return byte * 0x01010101u; }

// Masking the left shift with 7 makes a count of 0 return the value unchanged; a count of 3 turns
// 01h into 20h.
constexpr std::uint8_t rotate_right(std::uint8_t value, unsigned count) {
    return static_cast<std::uint8_t>((value >> count) | (value << ((8 - count) & 7)));
}

}  // namespace

// raster_ is built from crtc_, sequencer_ and misc_output_, so these must stay declared before it
// in the class.
VgaAdapter::VgaAdapter() : raster_(raster_timing(crtc_, sequencer_, misc_output_)) { update_data_path(); }

void VgaAdapter::update_data_path() {
    static constexpr std::uint32_t kBase[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
    static constexpr std::uint32_t kSize[4] = {0x20000, 0x10000, 0x8000, 0x8000};
    const GraphicsController::Registers& gc = graphics_.regs();
    window_base_ = kBase[graphics_.memory_map()];
    window_size_ = kSize[graphics_.memory_map()];
    // Chain-4 is tested first and wins even when the odd/even bit is also in effect.
    addressing_ = sequencer_.chain4()     ? Addressing::chain4
                  : sequencer_.odd_even() ? Addressing::odd_even
                                          : Addressing::planar;
    planar_write_mask_ = kPlaneMasks[sequencer_.regs().map_mask];
    // The shortcut holds only if the CPU byte reaches the planes unaltered. Comparing the whole
    // data rotate register with 0 rules out a logical function as well as a rotation, since the
    // VGA keeps both there.
    bool plain = graphics_.write_mode() == 0 && gc.data_rotate == 0 && gc.enable_set_reset == 0 && gc.bit_mask == 0xFF;
    write_path_ = plain ? WritePath::cpu_byte : graphics_.write_mode() == 1 ? WritePath::latches : WritePath::general;
}

// Computes the word for all four planes without applying the map mask; store() does that
// afterwards. Outside write mode 1, bits excluded by the mask come from the latches, so a program
// must load an address first if it wants its other pixels there preserved.
std::uint32_t VgaAdapter::written_planes(std::uint8_t value) const {
    const GraphicsController::Registers& gc = graphics_.regs();
    auto logical = [this](std::uint32_t data) {
        switch (graphics_.logical_function()) {
            case 1: return data & latches_;
            case 2: return data | latches_;
            case 3: return data ^ latches_;
            default: return data;
        }
    };
    std::uint32_t bit_mask = broadcast(gc.bit_mask);
    switch (graphics_.write_mode()) {
        case 0: {
            std::uint32_t data = broadcast(rotate_right(value, graphics_.rotate_count()));
            // Planes enabled for set/reset ignore the CPU byte: with enable and set/reset both 1h,
            // plane 0 gets FFh before the logical function and bit mask, while the others keep the
            // rotated byte.
            std::uint32_t forced = kPlaneMasks[gc.enable_set_reset];
            data = (data & ~forced) | (kPlaneMasks[gc.set_reset] & forced);
            return (logical(data) & bit_mask) | (latches_ & ~bit_mask);
        }
        case 1: return latches_;
        // The low nibble is a colour, one bit per plane: 5h fills planes 0 and 2 with ones and the
        // others with zeros.
        case 2: return (logical(kPlaneMasks[value & 0x0F]) & bit_mask) | (latches_ & ~bit_mask);
        default: {
            // In mode 3 the rotated CPU byte only narrows the bit mask; the colour comes from
            // set/reset, whatever enable_set_reset says.
            std::uint32_t mask = broadcast(rotate_right(value, graphics_.rotate_count()) & gc.bit_mask);
            return (logical(kPlaneMasks[gc.set_reset]) & mask) | (latches_ & ~mask);
        }
    }
}

void VgaAdapter::store(std::uint32_t linear, std::uint8_t value) {
    std::uint32_t address = linear - window_base_;  // below the window wraps to a large value
    if (address >= window_size_) return;
    memory_changed_ = true;
    std::uint32_t mask = planar_write_mask_;
    if (addressing_ == Addressing::chain4) {
        // The low two address bits choose the plane and are then cleared: offset 5 goes to plane 1
        // of cell 4. The map mask can still block the write.
        mask &= kPlaneMasks[1u << (address & 3)];
        address &= ~3u;
    } else if (addressing_ == Addressing::odd_even) {
        // Odd addresses reach planes 1 and 3, even ones planes 0 and 2, before the map mask
        // narrows them.
        mask &= kPlaneMasks[(address & 1) ? 0x0A : 0x05];
        address &= ~1u;
    }
    std::uint32_t data = write_path_ == WritePath::cpu_byte  ? broadcast(value)
                         : write_path_ == WritePath::latches ? latches_
                                                             : written_planes(value);
    // The 128 KB window is larger than a plane, so offset 10000h wraps to cell 0.
    std::uint32_t& cell = planes_[address & 0xFFFF];
    cell = (cell & ~mask) | (data & mask);
}

std::uint8_t VgaAdapter::load(std::uint32_t linear) {
    std::uint32_t address = linear - window_base_;
    if (address >= window_size_) return 0xFF;
    const GraphicsController::Registers& gc = graphics_.regs();
    unsigned plane = gc.read_map_select;
    if (addressing_ == Addressing::chain4) {
        plane = address & 3;
        address &= ~3u;
    } else if (addressing_ == Addressing::odd_even) {
        // The address supplies the low plane bit and the read map the high one: read map 2 at an
        // odd address reads plane 3.
        plane = (plane & 2) | (address & 1);
        address &= ~1u;
    }
    // All four planes are latched whichever byte is returned; a load followed by a store in write
    // mode 1 relies on this to copy four bytes at once.
    latches_ = planes_[address & 0xFFFF];
    if (graphics_.read_mode() == 0) return static_cast<std::uint8_t>(latches_ >> (8 * plane));
    // Colour compare: a bit is set where every plane that counts matches.
    std::uint32_t differ = (latches_ ^ kPlaneMasks[gc.color_compare]) & kPlaneMasks[gc.color_dont_care];
    // Folding the bytes together leaves in the low byte a 1 wherever some compared plane differs.
    // With no plane compared the result is FFh.
    std::uint32_t any = differ | (differ >> 8) | (differ >> 16) | (differ >> 24);
    return static_cast<std::uint8_t>(~any);
}

void VgaAdapter::out(std::uint16_t port, std::uint8_t value) {
    ++generation_;
    // Taken before the switch, so a write to 3C2h moves the CRTC ports from the next access on.
    std::uint16_t crtc_base = this->crtc_base();
    if (port == crtc_base + 4) {
        crtc_.select(value);
        return;
    }
    if (port == crtc_base + 5) {
        if (crtc_.write(value)) update_timing();
        return;
    }
    if (port == crtc_base + 0xA) {
        feature_control_ = value;
        return;
    }
    switch (port) {
        case 0x3C0: attribute_.write(value); break;
        case 0x3C2:
            misc_output_ = value;
            update_timing();
            break;
        case 0x3C4: sequencer_.select(value); break;
        case 0x3C5:
            sequencer_.write(value);
            // Among the sequencer registers, raster_timing() uses only the clocking mode, so
            // writes to the others leave the raster alone.
            if ((sequencer_.index() & 0x07) == Sequencer::kClockingMode) update_timing();
            update_data_path();
            break;
        case 0x3C6: dac_.set_pel_mask(value); break;
        case 0x3C7: dac_.set_read_index(value); break;
        case 0x3C8: dac_.set_write_index(value); break;
        case 0x3C9: dac_.write_data(value); break;
        case 0x3CE: graphics_.select(value); break;
        case 0x3CF:
            graphics_.write(value);
            update_data_path();
            break;
        default: break;  // nothing answers there
    }
}

std::uint8_t VgaAdapter::in(std::uint16_t port, Picoseconds now) {
    std::uint16_t crtc_base = this->crtc_base();
    if (port == crtc_base + 4) return crtc_.index();
    if (port == crtc_base + 5) return crtc_.read();
    if (port == input_status_port()) {
        // Programs read this port to make the next write to 3C0h an index rather than data, so the
        // read has to change state.
        attribute_.reset_flip_flop();
        return static_cast<std::uint8_t>((raster_.in_vertical_retrace(now) ? kStatusVerticalRetrace : 0) |
                                         (raster_.in_blanking(now) ? kStatusDisplayDisabled : 0));
    }
    switch (port) {
        case 0x3C0: return attribute_.index();
        case 0x3C1: return attribute_.read_data();
        case 0x3C2: return 0x10;  // input status 0: switch sense
        case 0x3C4: return sequencer_.index();
        case 0x3C5: return sequencer_.read();
        case 0x3C6: return dac_.pel_mask();
        case 0x3C7: return dac_.state();
        case 0x3C8: return dac_.write_index();
        case 0x3C9: return dac_.read_data();
        case 0x3CA: return feature_control_;
        case 0x3CC: return misc_output_;
        case 0x3CE: return graphics_.index();
        case 0x3CF: return graphics_.read();
        default: return 0xFF;
    }
}

}  // namespace vga400
