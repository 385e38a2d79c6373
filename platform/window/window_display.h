#pragma once
#include <memory>
#include <string>

#include "platform/display.h"

namespace vga400 {

// Opens the SDL window, or gives null and the reason when it cannot.
std::unique_ptr<Display> open_window(std::string& why_not);

}  // namespace vga400
