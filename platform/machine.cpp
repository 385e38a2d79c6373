#include "platform/machine.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/adapter/bios_modes.h"
#include "platform/adapter/scanout.h"
#include "platform/cleanups.h"
#include "platform/front_ends.h"
#include "platform/png_file.h"

namespace vga400 {
namespace detail {

Machine* current_machine = nullptr;

namespace {
// Owns the machine; destroyed at exit, which flushes the trace and closes
// the front-ends also when a program ends through exit().
std::unique_ptr<Machine>& machine_slot() {
    static std::unique_ptr<Machine> slot;
    return slot;
}
}  // namespace

Machine& machine_from_environment() { return install_machine(settings_from_environment()); }

}  // namespace detail

Machine& install_machine(const Settings& settings) {
    auto& slot = detail::machine_slot();
    detail::current_machine = nullptr;
    slot.reset();
    slot = std::make_unique<Machine>(settings);
    detail::current_machine = slot.get();
    return *slot;
}

namespace {

bool choose_real_pace(const Settings& settings, const KeySource& keys) {
    if (settings.pace) return *settings.pace == Pace::real;
    return keys.interactive();
}

void make_folder(const char* action, const std::string& dir) {
    if (dir.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!error && !std::filesystem::is_directory(dir, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) end_run_for_output(action, dir, error.value());
}

void save_png(const char* action, const std::string& path, const Frame& frame) {
    if (!write_png(path, frame)) end_run_for_output(action, path, errno);
}

}  // namespace

Machine::Machine(const Settings& settings)
    : recorder_(settings.keep_accesses, settings.trace_path),
      recording_(recorder_.active()),
      heap_(settings.heap_limit),
      pacer_(false),
      snapshots_dir_(settings.snapshots_dir),
      frames_dir_(settings.frames_dir) {
    make_folder("make the snapshots folder", snapshots_dir_);
    make_folder("make the frames folder", frames_dir_);
    display_ = open_display(settings.display);
    if (settings.keys)
        keys_ = std::make_unique<ScriptKeys>(*settings.keys);
    else if (!display_ || !display_->keys())
        keys_ = open_standard_input_keys();
    pacer_ = Pacer(choose_real_pace(settings, key_source()));
    // Power on: the BIOS leaves the PC in text mode 3.
    bios_load_mode(vga_, 0x03, now_);
    vga_.restart_raster(now_);
}

Machine::~Machine() { recorder_.flush(); }

// Keys from the script or the terminal where there is one, else the window's.
KeySource& Machine::key_source() { return keys_ ? *keys_ : *display_->keys(); }

bool Machine::in_vertical_retrace() const { return vga_.raster().in_vertical_retrace(now_); }

// A timing change takes effect at the first retrace of the old timing that
// the clock passes, or at the next read of input status 1 before that.
void Machine::pass_retraces() {
    if (vga_.raster().pending()) {
        vga_.restart_raster(now_);
        if (now_ < vga_.raster().next_retrace()) return;
    }
    while (now_ >= vga_.raster().next_retrace()) on_retrace(vga_.pass_retrace());
}

void Machine::on_retrace(Picoseconds when) {
    ++frame_count_;
    const Frame* frame = nullptr;
    if (display_ || !frames_dir_.empty()) {
        frame = &scanout_.frame(vga_);
        if (vga_.generation() != written_generation_) save_frame_if_new(*frame, 0);
        written_generation_ = vga_.generation();
    }
    // In real pace the frame goes to the window when the wall clock reaches it.
    pacer_.catch_up(when);
    if (display_) display_->show(*frame);
}

// Frames are numbered by the frame count. A screen that shows only at a
// key wait, which takes no virtual time, is named after the frame that
// would scan it out next and the key wait: frame-000013-keywait-01.png
// comes after frame-000012.png and before frame-000013.png.
void Machine::save_frame_if_new(const Frame& frame, unsigned key_wait) {
    if (frames_dir_.empty() || frame == last_written_frame_) return;
    auto number = static_cast<unsigned long long>(key_wait ? frame_count_ + 1 : frame_count_);
    char name[48];
    if (key_wait)
        std::snprintf(name, sizeof name, "/frame-%06llu-keywait-%02u.png", number, key_wait);
    else
        std::snprintf(name, sizeof name, "/frame-%06llu.png", number);
    save_png("write the frame", frames_dir_ + name, frame);
    last_written_frame_ = frame;
}

void Machine::out8(std::uint16_t port, std::uint8_t value) {
    if (recording_) recorder_.record({Access::Kind::out8, port, value});
    polling_ = false;
    tick(kPortAccessTime);
    vga_.out(port, value);
}

void Machine::out16(std::uint16_t port, std::uint16_t value) {
    if (recording_) recorder_.record({Access::Kind::out16, port, value});
    polling_ = false;
    tick(kPortAccessTime);
    vga_.out(port, static_cast<std::uint8_t>(value));
    tick(kPortAccessTime);
    vga_.out(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

std::uint8_t Machine::in8(std::uint16_t port) {
    bool status = port == vga_.input_status_port();
    if (status) {
        if (vga_.raster().pending()) vga_.restart_raster(now_);
        // A program that reads the status again and again is waiting for
        // the retrace bit to change: go straight to that moment. The read
        // after one that saw a change starts a new wait, which the bit as it
        // is may end at once, so it is taken as it comes.
        if (polling_ && !poll_saw_change_) tick(vga_.raster().next_retrace_bit_change(now_) - now_);
    }
    std::uint8_t value = vga_.in(port, now_);
    if (status) {
        bool retrace = value & VgaAdapter::kStatusVerticalRetrace;
        poll_saw_change_ = polling_ && retrace != last_retrace_;
        last_retrace_ = retrace;
    }
    tick(kPortAccessTime);
    polling_ = status;
    if (recording_) recorder_.record({Access::Kind::in8, port, value}, status);
    return value;
}

void Machine::bios_set_mode(std::uint8_t mode) {
    if (recording_) recorder_.record({Access::Kind::mode, mode});
    polling_ = false;
    bios_load_mode(vga_, mode, now_);
    // The BIOS takes about as long as clearing the memory itself would.
    tick(0x10000 * kMemoryAccessTime);
}

void Machine::bios_set_dac_block(std::uint8_t first, std::uint16_t count, const std::uint8_t* table) {
    if (recording_) {
        Access access{Access::Kind::dac, first, count};
        access.bytes.assign(table, table + 3 * count);
        recorder_.record(std::move(access));
    }
    polling_ = false;
    vga400::bios_set_dac_block(vga_, first, count, table);
    tick((1 + 3 * Picoseconds{count}) * kPortAccessTime);
}

void Machine::delay(unsigned milliseconds) {
    if (recording_) recorder_.record({Access::Kind::delay, milliseconds});
    polling_ = false;
    tick(Picoseconds{milliseconds} * kPicosPerMillisecond);
    pacer_.catch_up(now_);
}

Frame Machine::screen() const {
    Frame frame;
    scan_out(vga_, frame);
    return frame;
}

void Machine::out_of_keys() {
    recorder_.flush();
    std::fprintf(stderr, "vga400: key wait %u found no key left (the keys have run out); ending the run\n", key_waits_);
    std::exit(3);
}

int Machine::wait_key() {
    ++key_waits_;
    polling_ = false;
    if (!snapshots_dir_.empty() || !frames_dir_.empty() || display_) {
        const Frame& shown = scanout_.frame(vga_);
        if (!snapshots_dir_.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "/keywait-%02u.png", key_waits_);
            save_png("write the snapshot", snapshots_dir_ + name, shown);
        }
        save_frame_if_new(shown, key_waits_);
        if (display_) display_->show(shown);
    }
    recorder_.flush();
    std::optional<std::uint8_t> key = key_source().next_key();
    if (!key) out_of_keys();
    pacer_.reanchor(now_);
    if (recording_) recorder_.record({Access::Kind::key, *key});
    return *key;
}

}  // namespace vga400
