#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vga400 {

// The trace file: whole lines gathered in a buffer of its own and written
// with write(2), whole lines only. A signal that ends the program writes
// out what the buffer holds, so the file ends at the end of a line with
// every line recorded before the signal. The last line may stay open, its
// repeat count still growing ("in8 3da 8 *12"). A write that fails ends
// the run with a message that names the file.
class TraceWriter {
public:
    explicit TraceWriter(std::string path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void add_line(std::string_view text);
    void open_line(std::string_view text);
    bool open_line_is(std::string_view text) const;
    void repeat_open_line();
    void close_open_line();
    // Writes all the closed lines to the file.
    void write_out();

private:
    static constexpr std::size_t kCapacity = 64 * 1024;
    static constexpr std::size_t kLongestSuffix = sizeof " *4294967295\n" - 1;

    std::size_t closed_bytes() const { return static_cast<std::uint32_t>(state_.load()); }
    std::size_t open_bytes() const { return static_cast<std::size_t>(state_.load() >> 32); }
    void publish(std::size_t closed, std::size_t open) { state_.store(closed | std::uint64_t{open} << 32); }
    void make_room(std::size_t bytes);
    [[noreturn]] void fail(int error);
    static void write_out_from_signal(void* self);

    std::string path_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    // What a signal handler may write out: the closed lines at the start
    // of the buffer (low half) and the open line after them (high half),
    // changed in one store so that the handler never sees half a change.
    std::atomic<std::uint64_t> state_{0};
    std::atomic<std::uint32_t> repeats_{0};  // of the open line
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
};

}  // namespace vga400
