/*
 * Shows frames in an SDL window and turns its events into keys for the program. Once the window is
 * open, SDL events are looked at only during show and next_key, so both drain the event queue, and
 * codes typed between key waits collect in typed_. A frame that comes too soon after the last
 * present is parked in latest_ until a later show supersedes it or the next key wait draws it.
 * Closing the window ends the program from inside whichever call sees the event.
 */
#include "platform/window/window_display.h"

#include <SDL2/SDL.h>
#include <errno.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/window/argb_palette.h"
#include "platform/window/key_translation.h"

namespace vga400 {
namespace {

// The picture of a VGA monitor: every mode fills the same 4:3 area.
constexpr int kLogicalWidth = 640;
// A 320x200 frame is stretched to fill this, so each of its pixels is 2 wide and 2.4 high.
constexpr int kLogicalHeight = 480;
// Frames closer together than this are not all presented (fast pace).
constexpr auto kMinPresentInterval = std::chrono::milliseconds(8);
// A key wait sleeps in SDL at most this long before looking again.
constexpr int kKeyWaitSliceMs = 500;

// The video drivers that SDL falls back to where it reaches no screen: a
// window there is seen by nobody, and its key waits would never end.
bool shows_nothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// One object is both display and key source because SDL delivers window and key events through one
// queue.
class SdlWindow final : public Display, public KeySource {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool open(std::string& why_not);

    void show(const Frame& frame) override;
    KeySource* keys() override { return this; }

    std::optional<std::uint8_t> next_key() override;
    bool interactive() const override { return true; }

private:
    void handle_pending_events();
    void handle(const SDL_Event& event);
    void upload(const Frame& frame);
    void present();
    [[noreturn]] void closed_by_user();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0;
    int texture_height_ = 0;
    Frame uploaded_;  // the frame the texture holds
    Frame latest_;    // a newer frame, shown when time allows
    bool latest_waiting_ = false;
    bool needs_redraw_ = false;  // the window lost its picture (exposed, resized)
    std::chrono::steady_clock::time_point last_present_{};
    std::deque<std::uint8_t> typed_;  // codes not yet taken by a key wait
};

SdlWindow::~SdlWindow() {
    // Textures belong to their renderer and go first. The checks cover an open that failed
    // partway.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

bool SdlWindow::open(std::string& why_not) {
    // Signals keep their usual meaning; SDL would turn them into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Read when a texture is created, so it is set before the first upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why_not = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (shows_nothing(driver)) {
        why_not = std::string("SDL reached no screen there and fell back to its ") + driver + " video driver";
        return false;
    }
    window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kLogicalWidth, kLogicalHeight, SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!window_ || !renderer_) {
        why_not = SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Needed for SDL_TEXTINPUT events, which carry the printable characters.
    SDL_StartTextInput();
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

void SdlWindow::show(const Frame& frame) {
    handle_pending_events();
    // Compared with what the texture holds, not with a parked frame: going back to the uploaded
    // picture just drops the parked one.
    bool changed = !(frame == uploaded_);
    // 3 ms after a present a new frame is parked, replacing one parked earlier; at 9 ms it is
    // drawn at once.
    if (changed && std::chrono::steady_clock::now() - last_present_ < kMinPresentInterval) {
        latest_ = frame;  // too soon after the last one: keep it for later
        latest_waiting_ = true;
        return;
    }
    if (changed) upload(frame);
    latest_waiting_ = false;
    if (changed || needs_redraw_) present();
}

void SdlWindow::upload(const Frame& frame) {
    if (!texture_ || texture_width_ != frame.width || texture_height_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        texture_width_ = frame.width;
        texture_height_ = frame.height;
    }
    void* pixels = nullptr;
    int pitch = 0;
    // On failure uploaded_ stays as it was, so the same frame counts as changed at the next show
    // and is tried again.
    if (!texture_ || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    const auto colours = argb_palette(frame);
    for (int y = 0; y < frame.height; ++y) {
        // The pitch is in bytes and can exceed width * 4, so rows are found by byte offset.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        const std::uint8_t* source = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
        for (int x = 0; x < frame.width; ++x) row[x] = colours[source[x]];
    }
    SDL_UnlockTexture(texture_);
    uploaded_ = frame;
}

void SdlWindow::present() {
    SDL_RenderClear(renderer_);
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    last_present_ = std::chrono::steady_clock::now();
    needs_redraw_ = false;
}

std::optional<std::uint8_t> SdlWindow::next_key() {
    // A parked frame is drawn before waiting, with no interval check; otherwise the user would
    // face an outdated picture until a key came.
    if (latest_waiting_) {
        upload(latest_);
        latest_waiting_ = false;
        present();
    }
    handle_pending_events();
    // Ends only with a code in hand, or through closed_by_user, so this never returns an empty
    // optional.
    while (typed_.empty()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kKeyWaitSliceMs)) {
            handle(event);
            handle_pending_events();
        }
        if (needs_redraw_) present();
    }
    // A key with two codes is taken in two calls: Up gives 0, then 48h without waiting.
    std::uint8_t code = typed_.front();
    typed_.pop_front();
    return code;
}

void SdlWindow::handle_pending_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void SdlWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closed_by_user();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_by_user();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                needs_redraw_ = true;
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            // Repeats that SDL sends for a held key count as presses too.
            for (std::uint8_t code : pc_codes_for_key(key.sym, key.scancode, key.mod)) typed_.push_back(code);
            break;
        }
        case SDL_TEXTINPUT:
            for (std::uint8_t code : pc_codes_for_text(event.text.text)) typed_.push_back(code);
            break;
        default: break;
    }
}

void SdlWindow::closed_by_user() {
    std::fprintf(stderr, "vga400: the window was closed; ending the program\n");
    std::exit(1);
}

}  // namespace

std::unique_ptr<Display> open_window(std::string& why_not) {
    auto window = std::make_unique<SdlWindow>();
    // On failure the half-open window is torn down by its destructor as the pointer goes out of
    // scope.
    if (!window->open(why_not)) return nullptr;
    return window;
}

}  // namespace vga400
