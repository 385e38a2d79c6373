#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"

namespace vga400::test {

// A fresh PC for each test: headless, fast, recording every access.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings settings = headless_settings(Pace::fast);
        settings.keep_accesses = true;
        pc_ = &install_machine(settings);
    }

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
