#pragma once
// A PC in the planar mode whose video memory holds a pattern in which every
// plane byte differs from its neighbours, so that any byte moved to a wrong
// place, or any plane left out of a copy, shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/graphics.h"
#include "platform/pc.h"
#include "tests/support/accesses.h"
#include "tests/support/adapter_memory.h"
#include "tests/support/machine_fixture.h"
#include "vga/vga.h"

namespace vga400::test {

// The four planes: cell a holds byte a of plane k in its byte k.
using Planes = std::vector<std::uint32_t>;

// The plane address of segment:offset inside the 64 KB window at A0000h.
inline std::uint32_t plane_address(std::uint16_t segment, std::uint16_t offset) {
    return (std::uint32_t{segment} << 4) + offset - 0xA0000u;
}

class PageTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        set320by400mode();
        PAGE_MODE = 0;  // as at program start
        test::write_cells(vga(), 0, VgaAdapter::kPlaneSize, pattern);
        forget_accesses();
    }

    static std::uint32_t pattern(std::uint32_t address) {
        std::uint32_t x = (address + 1) * 2654435761u;
        return x ^ (x >> 15) ^ 0x5A3C96E1u;
    }

    Planes planes() { return Planes(vga().planes().begin(), vga().planes().end()); }

    // Write mode 1 and all four planes: the state the driver's copies need.
    void enter_latch_copy_state() {
        set_write_mode(1);
        set_plane_enable();
        forget_accesses();
    }

    // Compares all four planes with the expected ones, naming a few of the
    // cells that differ.
    void expect_planes(const Planes& expected) {
        int wrong = 0;
        for (std::uint32_t a = 0; a < VgaAdapter::kPlaneSize; ++a)
            if (vga().planes()[a] != expected[a] && ++wrong <= 5)
                ADD_FAILURE() << "plane address " << a << " (row " << a / 80 << ", byte column " << a % 80 << ") holds "
                              << std::hex << vga().planes()[a] << ", expected " << expected[a];
        EXPECT_EQ(wrong, 0) << "cells that differ";
    }

    // The pixel at a position counted in pixels from the start of the 64 KB
    // (320 a row): position p is plane p mod 4, plane address p / 4.
    std::uint8_t pixel_at(std::uint32_t position) { return vga().plane_byte(position & 3, (position >> 2) & 0xFFFF); }
};

}  // namespace vga400::test
