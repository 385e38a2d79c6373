#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace vga400::test {

// The segments of the two planar pages.
inline constexpr std::uint16_t kPage0 = 0xA000;
inline constexpr std::uint16_t kPage1 = 0xA7D0;

// A fresh PC for each test: headless, fast, recording every access.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings settings = headless_settings(Pace::fast);
        settings.keep_accesses = true;
        adjust(settings);
        pc_ = &install_machine(settings);
    }

    // Changes the settings of the PC before it is made.
    virtual void adjust(Settings&) {}

    Machine& pc() { return *pc_; }
    VgaAdapter& vga() { return pc_->vga(); }
    const std::vector<Access>& accesses() { return pc_->recorder().accesses(); }
    void forget_accesses() { pc_->recorder().clear(); }

    // The byte of pixel (x, y) of a planar page.
    std::uint8_t planar_pixel(int x, int y, std::uint16_t vseg = 0xA000) {
        std::uint32_t base = (vseg - 0xA000u) * 16;
        return vga().plane_byte(x & 3, base + y * 80 + x / 4);
    }

private:
    Machine* pc_ = nullptr;
};

}  // namespace vga400::test
