#include "platform/front_ends.h"

#include <cstdio>
#include <unistd.h>

namespace vga400 {

std::unique_ptr<Display> open_display(DisplayChoice choice) {
    if (choice == DisplayChoice::window)
        std::fprintf(stderr, "vga400: no window front-end in this build; running headless\n");
    return nullptr;
}

std::unique_ptr<KeySource> open_standard_input_keys() { return std::make_unique<StreamKeys>(STDIN_FILENO); }

}  // namespace vga400
