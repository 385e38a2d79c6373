#include "tests/effects/dac_steps.h"

#include <fstream>
#include <sstream>

namespace vga400::test {
namespace {

using K = Access::Kind;

bool is_status_read(const Access& a) { return a.kind == K::in8 && a.a == 0x3DA; }
bool is_dac_write(const Access& a) { return a.kind == K::out8 && (a.a == 0x3C8 || a.a == 0x3C9); }

}  // namespace

std::vector<DacStep> split_into_steps(const std::vector<Access>& accesses) {
    std::vector<DacStep> steps;
    DacStep step;
    bool empty = true;
    std::optional<bool> last_status;  // bit 3 of the last status read in this step
    bool last_was_retrace_start = false;
    for (const Access& a : accesses) {
        empty = false;
        if (a.kind == K::delay) {
            step.pause = a.a;
            steps.push_back(step);
            step = DacStep{};
            empty = true;
            last_status.reset();
            last_was_retrace_start = false;
            continue;
        }
        bool was_retrace_start = false;
        if (is_status_read(a)) {
            bool set = a.b & 0x08;
            was_retrace_start = set && last_status == false;
            step.retrace_starts += was_retrace_start;
            last_status = set;
        } else if (is_dac_write(a)) {
            if (last_was_retrace_start) step.writes_follow_retrace_start = true;
            (a.a == 0x3C8 ? step.index_writes : step.values).push_back(static_cast<std::uint8_t>(a.b));
        } else {
            ++step.other_accesses;
        }
        last_was_retrace_start = was_retrace_start;
    }
    if (!empty) steps.push_back(step);
    return steps;
}

std::vector<Access> parse_trace(const std::vector<std::string>& lines) {
    std::vector<Access> accesses;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        unsigned a = 0, b = 0;
        in >> std::hex >> a >> b;
        if (kind == "in8") {
            accesses.push_back({K::in8, a, b});
        } else if (kind == "out8") {
            accesses.push_back({K::out8, a, b});
        } else if (kind == "delay") {
            accesses.push_back({K::delay, a});
        } else if (kind == "key") {
            accesses.push_back({K::key, a});
        } else {
            accesses.push_back({K::st8, a, b});  // stands for any other access
        }
    }
    return accesses;
}

}  // namespace vga400::test
