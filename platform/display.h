#pragma once
#include "platform/frame.h"
#include "platform/keys.h"

namespace vga400 {

// A front-end that shows frames to a person. It knows nothing of the VGA.
class Display {
public:
    virtual ~Display() = default;
    // A frame as the adapter scanned it out at a vertical retrace, or the
    // picture standing while the program waits for a key.
    virtual void show(const Frame& frame) = 0;
    // Keys typed into the display, if it takes any.
    virtual KeySource* keys() { return nullptr; }
};

}  // namespace vga400
