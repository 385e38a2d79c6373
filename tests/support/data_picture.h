#pragma once
// The picture files of the data folder, read once a run, and a fixture for
// the programs that show "maul01.pcx".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/pcx_picture.h"

namespace vga400::test {

// The named PCX file of the data folder; nothing when it cannot be read.
const std::optional<PcxPicture>& data_picture(const std::string& name);

// Each test needs "maul01.pcx" in the data folder, 320 x 200.
class Maul01ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data_picture("maul01.pcx")) << "maul01.pcx in the data folder";
        ASSERT_EQ(picture().width, 320);
        ASSERT_EQ(picture().height, 200);
    }

    static const PcxPicture& picture() { return *data_picture("maul01.pcx"); }
};

}  // namespace vga400::test
