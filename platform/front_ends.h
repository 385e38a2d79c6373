#pragma once
#include <memory>

#include "platform/display.h"
#include "platform/keys.h"
#include "platform/settings.h"

namespace vga400 {

// The display for a run: a window when asked for, or by default when there
// is a display to open one on; nothing (headless) otherwise.
std::unique_ptr<Display> open_display(DisplayChoice choice);

// Keys from standard input: raw keys from a terminal, bytes from a pipe.
std::unique_ptr<KeySource> open_standard_input_keys();

}  // namespace vga400
