#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/trace_writer.h"

namespace vga400 {

// One access that the driver or library made, in program order.
struct Access {
    enum class Kind : std::uint8_t { out8, out16, in8, st8, st16, ld8, mode, dac, delay, key };
    Kind kind;
    std::uint32_t a = 0;                // port, segment, mode, first entry, milliseconds, key code
    std::uint32_t b = 0;                // value, offset, count
    std::uint32_t c = 0;                // value of a memory access
    std::vector<std::uint8_t> bytes{};  // the DAC table of a dac access

    bool operator==(const Access&) const = default;
};

// The trace line of an access: "out8 3c4 2", "st16 a000 7cfe 0", ...
std::string format_access(const Access& access);

// Keeps the accesses in memory (for tests) and/or writes them to a trace
// file, folding runs of identical reads of input status 1 into one line.
class Recorder {
public:
    // A trace file that cannot be written ends the run.
    Recorder(bool keep_in_memory, const std::string& trace_path);

    bool active() const { return keep_ || trace_; }
    // status_read: the access reads input status 1 (at whichever port the
    // adapter answers it).
    void record(Access access, bool status_read = false);
    void flush();

    const std::vector<Access>& accesses() const { return accesses_; }
    void clear() { accesses_.clear(); }

private:
    bool keep_;
    std::unique_ptr<TraceWriter> trace_;
    std::vector<Access> accesses_;
};

}  // namespace vga400
