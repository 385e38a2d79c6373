#pragma once
// Reading the trace file that VGA400_TRACE writes.
#include <string>
#include <vector>

namespace vga400::test {

std::vector<std::string> read_trace_lines(const std::string& path);

// The lines after the n-th key wait (0: before the first) up to the next one.
std::vector<std::string> trace_after_key_wait(const std::vector<std::string>& lines, int n);

}  // namespace vga400::test
