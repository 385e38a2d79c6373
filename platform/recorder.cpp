/*
 * Formats accesses as text lines and passes them to a trace, keeps them in memory, or both. record
 * folds a status read into the trace's open line when the text is the same, and flush closes that
 * line before the trace is written out.
 */
#include "platform/recorder.h"

#include <cstdio>

namespace vga400 {

std::string format_access(const Access& x) {
    // Room enough: the longest line, st16 with three 32-bit values, takes 31 characters and the
    // terminator.
    char buf[64];
    switch (x.kind) {
        case Access::Kind::out8: std::snprintf(buf, sizeof buf, "out8 %x %x", x.a, x.b); break;
        case Access::Kind::out16: std::snprintf(buf, sizeof buf, "out16 %x %x", x.a, x.b); break;
        case Access::Kind::in8: std::snprintf(buf, sizeof buf, "in8 %x %x", x.a, x.b); break;
        case Access::Kind::st8: std::snprintf(buf, sizeof buf, "st8 %x %x %x", x.a, x.b, x.c); break;
        case Access::Kind::st16: std::snprintf(buf, sizeof buf, "st16 %x %x %x", x.a, x.b, x.c); break;
        case Access::Kind::ld8: std::snprintf(buf, sizeof buf, "ld8 %x %x %x", x.a, x.b, x.c); break;
        case Access::Kind::mode: std::snprintf(buf, sizeof buf, "mode %x", x.a); break;
        case Access::Kind::delay: std::snprintf(buf, sizeof buf, "delay %x", x.a); break;
        case Access::Kind::key: std::snprintf(buf, sizeof buf, "key %x", x.a); break;
        // A table can outgrow buf (256 entries make 1536 digits), so its bytes go into a string,
        // two digits each: 63, 0, 16 become "3f0010".
        case Access::Kind::dac: {
            std::snprintf(buf, sizeof buf, "dac %x %x ", x.a, x.b);
            std::string line = buf;
            static constexpr char kHex[] = "0123456789abcdef";
            for (std::uint8_t byte : x.bytes) {
                line += kHex[byte >> 4];
                line += kHex[byte & 15];
            }
            return line;
        }
    }
    return buf;
}

Recorder::Recorder(bool keep_in_memory, const std::string& trace_path) : keep_(keep_in_memory) {
    if (!trace_path.empty()) trace_ = std::make_unique<TraceWriter>(trace_path);
}

void Recorder::record(Access access, bool status_read) {
    if (trace_) {
        std::string line = format_access(access);
        // The text holds port and value, so a status read with a changed value opens a new line.
        if (!status_read)
            trace_->add_line(line);
        else if (trace_->open_line_is(line))
            trace_->repeat_open_line();
        else
            trace_->open_line(line);
    }
    // Comes last because the move empties the access that the trace line is made from.
    if (keep_) accesses_.push_back(std::move(access));
}

void Recorder::flush() {
    if (!trace_) return;
    trace_->close_open_line();
    trace_->write_out();
}

}  // namespace vga400
