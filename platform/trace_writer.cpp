/*
 * Gathers trace lines in a buffer and writes them to a file in large pieces, so arranged that a
 * signal handler can write out the rest. The buffer holds closed lines followed by at most one
 * open line, and state_ holds both lengths. New text is copied behind the published bytes first
 * and counts only once publish stores the new lengths. Adding or opening a line closes the open
 * one first, so lines keep their order.
 */
#include "platform/trace_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cleanups.h"

namespace vga400 {
namespace {

// All of the bytes or false, with errno saying why.
bool write_all(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// " *N\n", or "\n" when the line came once; no library call, for the signal
// handler. Returns the length.
std::size_t repeat_suffix(std::uint32_t repeats, char* out) {
    std::size_t length = 0;
    if (repeats > 1) {
        char digits[10];
        std::size_t count = 0;
        // Digits come out lowest first and are copied back in reverse: 12 is stored as 2, 1 and
        // gives " *12" and a newline.
        for (; repeats > 0; repeats /= 10) digits[count++] = static_cast<char>('0' + repeats % 10);
        out[length++] = ' ';
        out[length++] = '*';
        while (count > 0) out[length++] = digits[--count];
    }
    out[length++] = '\n';
    return length;
}

}  // namespace

TraceWriter::TraceWriter(std::string path) : path_(std::move(path)), buffer_(new char[kCapacity]) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) end_run_for_output("write the trace file", path_, errno);
    add_cleanup({write_out_from_signal, nullptr, nullptr, this});
}

TraceWriter::~TraceWriter() {
    close_open_line();
    write_out();
    // Unregistered before the close, so no handler writes to a closed descriptor.
    remove_cleanup(this);
    if (::close(fd_) != 0) end_run_for_output("write the trace file", path_, errno);
}

void TraceWriter::fail(int error) {
    remove_cleanup(this);  // nothing more goes to this file
    end_run_for_output("write the trace file", path_, error);
}

void TraceWriter::make_room(std::size_t bytes) {
    if (closed_bytes() + bytes > kCapacity) write_out();
}

void TraceWriter::add_line(std::string_view text) {
    close_open_line();
    std::size_t bytes = text.size() + 1;
    make_room(bytes);
    // make_room has by now emptied the buffer, so this direct write keeps the lines in order.
    if (bytes > kCapacity) {
        SignalsHeld held;  // the line goes out whole or not at all
        if (!write_all(fd_, text.data(), text.size()) || !write_all(fd_, "\n", 1)) fail(errno);
        return;
    }
    std::size_t closed = closed_bytes();
    std::memcpy(&buffer_[closed], text.data(), text.size());
    buffer_[closed + text.size()] = '\n';
    publish(closed + bytes, 0);
}

void TraceWriter::open_line(std::string_view text) {
    close_open_line();
    if (text.size() + kLongestSuffix > kCapacity) return add_line(text);
    // Room for the longest suffix, 13 bytes, is set aside now, so closing the line later needs no
    // flush.
    make_room(text.size() + kLongestSuffix);
    std::size_t closed = closed_bytes();
    std::memcpy(&buffer_[closed], text.data(), text.size());
    // Set before publish, so a handler that sees the new open line sees its count too.
    repeats_.store(1);
    publish(closed, text.size());
}

bool TraceWriter::open_line_is(std::string_view text) const {
    return open_bytes() == text.size() && text.size() > 0 &&
           std::memcmp(&buffer_[closed_bytes()], text.data(), text.size()) == 0;
}

void TraceWriter::repeat_open_line() {
    std::uint32_t repeats = repeats_.load();
    if (repeats == UINT32_MAX) {
        // A copy, because open_line writes into the same buffer that this text lies in.
        std::string text(&buffer_[closed_bytes()], open_bytes());
        open_line(text);  // the count would overflow: a new line goes on counting
        return;
    }
    repeats_.store(repeats + 1);
}

void TraceWriter::close_open_line() {
    std::size_t open = open_bytes();
    if (open == 0) return;
    std::size_t end = closed_bytes() + open;
    publish(end + repeat_suffix(repeats_.load(), &buffer_[end]), 0);
}

void TraceWriter::write_out() {
    SignalsHeld held;  // a handler must not write these lines a second time
    std::size_t closed = closed_bytes(), open = open_bytes();
    if (!write_all(fd_, buffer_.get(), closed)) fail(errno);
    // The regions may overlap: with 10 closed and 30 open bytes, 10..39 moves to 0..29.
    if (open > 0) std::memmove(&buffer_[0], &buffer_[closed], open);
    publish(0, open);
}

void TraceWriter::write_out_from_signal(void* self) {
    auto* writer = static_cast<TraceWriter*>(self);
    // One load, so both lengths belong to the same moment.
    std::uint64_t state = writer->state_.load();
    std::size_t closed = static_cast<std::uint32_t>(state), open = static_cast<std::size_t>(state >> 32);
    if (!write_all(writer->fd_, writer->buffer_.get(), closed) || open == 0) return;
    // The suffix is built on the stack, leaving the buffer and state_ as the interrupted code had
    // them.
    char suffix[kLongestSuffix];
    std::size_t suffix_length = repeat_suffix(writer->repeats_.load(), suffix);
    if (write_all(writer->fd_, &writer->buffer_[closed], open)) write_all(writer->fd_, suffix, suffix_length);
}

}  // namespace vga400
