#include "platform/present.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/browser.h"
#include "platform/graphics_device.h"
#include "platform/png_file.h"
#include "platform/present_internal.h"
#include "platform/sdl_window.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

PresentedPicture last_picture;
bool capture_client_area = false;
ClientAreaPicture client_area;

PresentRoute asked_route = PRESENT_CHOOSE;
PresentRoute route = PRESENT_CHOOSE;  // decided at the first picture

SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
i32 texture_width = 0;
i32 texture_height = 0;
int vsync_state = -1;  // -1 unknown, else 0 or 1

void KeepPicture(const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768]) {
    last_picture.width = width;
    last_picture.height = height;
    last_picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (i32 y = 0; y < height; y++)
        std::memcpy(&last_picture.pixels[static_cast<std::size_t>(y) * width], pixels + static_cast<std::size_t>(y) * pitch,
                    width);
    std::memcpy(last_picture.palette, palette, sizeof last_picture.palette);
    last_picture.count++;
}

bool MakeRenderer() {
    if (renderer) return true;
    SDL_Window* window = GameSdlWindow();
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    SetX11IconSizes();
    vsync_state = -1;
    return renderer != nullptr;
}

// Whether the renderer draws with the processor: SDL's software renderer,
// or OpenGL done in software (Mesa's llvmpipe and softpipe, as on a
// virtual or remote display).
bool RendererDrawsOnProcessor() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);  // glGetString
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, software)) return true;
    return false;
}

void DropRenderer() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
    texture_width = texture_height = 0;
    vsync_state = -1;
}

// Mesa's own switch to drawing with the processor.
bool SoftwareOpenGlAsked() {
    const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

// The renderer is made only where it may draw with a graphics card, and
// then kept when it does. Starting OpenGL that turns out to be done in
// software would cost the start-up most of its time and memory, to be
// thrown away.
PresentRoute RouteForThisMachine() {
    if (!GraphicsDeviceUsable() || SoftwareOpenGlAsked()) return PRESENT_INTO_WINDOW;
    return MakeRenderer() && RendererDrawsOnProcessor() ? PRESENT_INTO_WINDOW : PRESENT_THROUGH_RENDERER;
}

void ChooseRoute() {
    if (route != PRESENT_CHOOSE) return;
    route = asked_route;
    if (route == PRESENT_CHOOSE) route = RouteForThisMachine();
    if (route != PRESENT_INTO_WINDOW) return;
    DropRenderer();
    // Without this SDL would hand the window's pixels to a renderer of its
    // own, which is the cost being avoided.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool MakeTexture(i32 width, i32 height) {
    if (texture && texture_width == width && texture_height == height) return true;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return false;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    texture_width = width;
    texture_height = height;
    return true;
}

// The display colours of the 256 indices, remade only when the palette
// changes (during fades), not every frame.
const Uint32* DisplayColours(const u8 palette[768]) {
    static Uint32 colours[256];
    static u8 made_from[768];
    static bool made = false;
    if (made && std::memcmp(made_from, palette, sizeof made_from) == 0) return colours;
    for (int i = 0; i < 256; i++)
        colours[i] = 0xFF000000u | (Uint32{palette[i * 3]} << 16) | (Uint32{palette[i * 3 + 1]} << 8) |
                     Uint32{palette[i * 3 + 2]};
    std::memcpy(made_from, palette, sizeof made_from);
    made = true;
    return colours;
}

bool FillTexture(const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768]) {
    void* dest = nullptr;
    int dest_pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &dest, &dest_pitch) != 0) return false;
    ConvertToDisplayColours(pixels, width, height, pitch, palette, static_cast<u32*>(dest), dest_pitch);
    SDL_UnlockTexture(texture);
    return true;
}

// The window's colours of the 256 indices, remade when the palette or the
// window's pixel format changes.
const Uint32* WindowColours(const u8 palette[768], const SDL_PixelFormat* format) {
    static Uint32 colours[256];
    static u8 made_from[768];
    static Uint32 made_for = SDL_PIXELFORMAT_UNKNOWN;
    if (made_for == format->format && std::memcmp(made_from, palette, sizeof made_from) == 0) return colours;
    for (int i = 0; i < 256; i++) colours[i] = SDL_MapRGB(format, palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
    std::memcpy(made_from, palette, sizeof made_from);
    made_for = format->format;
    return colours;
}

// Scales the picture into the window's own pixels; false when the picture
// is too wide for the scaling's table (the renderer shows it then).
bool ScaleIntoWindow(const u8* pixels, i32 width, i32 height, i32 pitch, const Uint32* colours,
                     const PictureRect& fit, SDL_Surface* surface) {
    return ScaleToWindowPixels(pixels, width, height, pitch, colours, fit, static_cast<u32*>(surface->pixels), surface->w,
                               surface->h, surface->pitch);
}

// One picture row into `out`: each picture pixel looked up once and
// repeated, `kScale` times or as many times as `spans` says.
template <int kScale>
void ScaleRow(const u8* src, i32 width, const u32* colours, u32* out) {
    for (i32 x = 0; x < width; x++) {
        const u32 colour = colours[src[x]];
        for (int k = 0; k < kScale; k++) *out++ = colour;
    }
}

void SpreadRow(const u8* src, i32 width, const u16* spans, const u32* colours, u32* out) {
    for (i32 x = 0; x < width; x++) {
        const u32 colour = colours[src[x]];
        for (u16 k = 0; k < spans[x]; k++) *out++ = colour;
    }
}

void ReadBackWindow(SDL_Surface* surface) {
    client_area.pixels.resize(static_cast<std::size_t>(surface->w) * surface->h);
    for (i32 y = 0; y < surface->h; y++) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const u8*>(surface->pixels) +
                                                          static_cast<std::size_t>(y) * surface->pitch);
        for (i32 x = 0; x < surface->w; x++) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(row[x], surface->format, &r, &g, &b);
            client_area.pixels[static_cast<std::size_t>(y) * surface->w + x] = (u32{r} << 16) | (u32{g} << 8) | b;
        }
    }
    client_area.width = surface->w;
    client_area.height = surface->h;
}

// The window's own pixels are shown at once, not at the display's refresh,
// and the game is paced by its pictures; so a picture that asks to wait for
// the refresh waits out the display's period since the last one here.
void WaitLikeTheDisplay(SDL_Window* window) {
    static Uint64 next_refresh = 0;
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / static_cast<Uint64>(hz);
    const Uint64 now = SDL_GetPerformanceCounter();
    // Late by more than a period (a slow frame, a pause): start afresh.
    if (next_refresh + period < now || next_refresh > now + period) next_refresh = now;
    // To the nearest millisecond, without spinning: the pace holds on
    // average since each refresh is counted from the one before.
    if (next_refresh > now) SDL_Delay(static_cast<Uint32>(((next_refresh - now) * 1000 + frequency / 2) / frequency));
    next_refresh += period;
}

// False when the window has no pixels of its own that hold 32-bit colours;
// the renderer is used from then on.
bool PresentIntoWindow(const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768],
                       bool wait_for_vsync) {
    SDL_Window* window = GameSdlWindow();
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;  // remade after a size change
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    if (surface->w < 1 || surface->h < 1) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
    const PictureRect fit = PictureInClientArea(width, height, surface->w, surface->h);
    const bool scaled = ScaleIntoWindow(pixels, width, height, pitch, WindowColours(palette, surface->format), fit, surface);
    if (scaled && capture_client_area) ReadBackWindow(surface);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!scaled) return false;
    if (wait_for_vsync) WaitLikeTheDisplay(window);
    SDL_UpdateWindowSurface(window);
    return true;
}

// Where the picture goes in an output of out_w x out_h pixels.
SDL_Rect TargetRect(i32 width, i32 height, int out_w, int out_h) {
    const PictureRect fit = PictureInClientArea(width, height, out_w, out_h);
    return SDL_Rect{fit.left, fit.top, fit.width, fit.height};
}

// Read before the picture is handed to the display: afterwards the
// drawing buffer of a double-buffered renderer holds nothing defined.
void ReadBackClientArea(int out_w, int out_h) {
    client_area.pixels.resize(static_cast<std::size_t>(out_w) * out_h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, client_area.pixels.data(),
                             out_w * static_cast<int>(sizeof(u32))) != 0) {
        client_area = ClientAreaPicture{};
        return;
    }
    for (u32& pixel : client_area.pixels) pixel &= 0xFFFFFFu;
    client_area.width = out_w;
    client_area.height = out_h;
}

}  // namespace

void ConvertToDisplayColours(const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768], u32* out,
                             i32 out_pitch) {
    const Uint32* colours = DisplayColours(palette);
    for (i32 y = 0; y < height; y++) {
        const u8* src = pixels + static_cast<std::size_t>(y) * pitch;
        Uint32* row = reinterpret_cast<Uint32*>(reinterpret_cast<u8*>(out) + static_cast<std::size_t>(y) * out_pitch);
        for (i32 x = 0; x < width; x++) row[x] = colours[src[x]];
    }
}

bool ScaleToWindowPixels(const u8* pixels, i32 width, i32 height, i32 pitch, const u32 colours[256],
                         const PictureRect& fit, u32* out, i32 out_w, i32 out_h, i32 out_pitch) {
    // A fixed table: nothing is allocated in a frame.
    static u16 spans[kWidestScaledPicture];
    if (width > kWidestScaledPicture || fit.width > 65535 || fit.left < 0 || fit.top < 0 ||
        fit.left + fit.width > out_w || fit.top + fit.height > out_h)
        return false;
    // Window column x shows picture column x * width / fit.width, so
    // picture column c covers the window columns from c * fit.width / width
    // up, rounded up.
    const auto first_column = [&](i32 c) { return (static_cast<i64>(c) * fit.width + width - 1) / width; };
    for (i32 c = 0; c < width; c++) spans[c] = static_cast<u16>(first_column(c + 1) - first_column(c));
    const i32 scale = fit.width % width == 0 ? fit.width / width : 0;

    auto* base = reinterpret_cast<u8*>(out);
    const auto row_at = [&](i32 y) { return reinterpret_cast<u32*>(base + static_cast<std::size_t>(y) * out_pitch); };
    const std::size_t row_bytes = static_cast<std::size_t>(out_w) * sizeof(u32);
    i32 last_source_y = -1;
    for (i32 y = 0; y < out_h; y++) {
        u32* row = row_at(y);
        if (y < fit.top || y >= fit.top + fit.height) {
            std::memset(row, 0, row_bytes);
            continue;
        }
        // A window row showing the same picture row as the one above is a
        // copy of it.
        const i32 source_y = static_cast<i32>(static_cast<i64>(y - fit.top) * height / fit.height);
        if (source_y == last_source_y) {
            std::memcpy(row, row_at(y - 1), row_bytes);
            continue;
        }
        last_source_y = source_y;
        const u8* src = pixels + static_cast<std::size_t>(source_y) * pitch;
        std::fill(row, row + fit.left, 0u);
        u32* inside = row + fit.left;
        switch (scale) {
        case 1: ScaleRow<1>(src, width, colours, inside); break;
        case 2: ScaleRow<2>(src, width, colours, inside); break;
        case 3: ScaleRow<3>(src, width, colours, inside); break;
        case 4: ScaleRow<4>(src, width, colours, inside); break;
        default: SpreadRow(src, width, spans, colours, inside); break;
        }
        std::fill(row + fit.left + fit.width, row + out_w, 0u);
    }
    return true;
}

PictureRect FitPicture(i32 width, i32 height, i32 out_w, i32 out_h, bool keep_shape) {
    if (!keep_shape || width < 1 || height < 1) return PictureRect{0, 0, out_w, out_h};
    // Compare the two shapes in whole numbers, so every caller agrees to
    // the pixel.
    const i64 wide = static_cast<i64>(out_w) * height;
    const i64 tall = static_cast<i64>(out_h) * width;
    const i32 w = wide > tall ? static_cast<i32>(tall / height) : out_w;
    const i32 h = wide > tall ? out_h : static_cast<i32>(wide / width);
    return PictureRect{(out_w - w) / 2, (out_h - h) / 2, w, h};
}

PictureRect PictureInClientArea(i32 width, i32 height, i32 out_w, i32 out_h) {
    const PictureRect fit = FitPicture(width, height, out_w, out_h, true);
    // A window sized by a scale step can be a pixel off the picture's shape
    // by rounding; it is filled whole rather than given a black line.
    if (out_w - fit.width <= 1 && out_h - fit.height <= 1) return PictureRect{0, 0, out_w, out_h};
    return fit;
}

bool PresentPicture(const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768],
                    bool wait_for_vsync) {
    if (!pixels || !palette || width < 1 || height < 1 || pitch < width) return false;
    // Print Screen saves the picture last shown, in any window: one copy of
    // the play area a frame.
    KeepPicture(pixels, width, height, pitch, palette);
    if (PlatformHeadless()) return true;

    ChooseRoute();
    if (route == PRESENT_INTO_WINDOW) {
        if (PresentIntoWindow(pixels, width, height, pitch, palette, wait_for_vsync)) {
            NoteFramePresented();
            return true;
        }
        route = PRESENT_THROUGH_RENDERER;
    }
    if (!MakeRenderer() || !MakeTexture(width, height)) return false;
    const int want_vsync = wait_for_vsync ? 1 : 0;
    if (vsync_state != want_vsync) {
        SDL_RenderSetVSync(renderer, want_vsync);
        vsync_state = want_vsync;
    }
    int out_w = 0, out_h = 0;
    if (SDL_GetRendererOutputSize(renderer, &out_w, &out_h) != 0 || out_w < 1 || out_h < 1) return false;
    if (!FillTexture(pixels, width, height, pitch, palette)) return false;

    const SDL_Rect target = TargetRect(width, height, out_w, out_h);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (SDL_RenderCopy(renderer, texture, nullptr, &target) != 0) return false;
    if (capture_client_area) ReadBackClientArea(out_w, out_h);
    SDL_RenderPresent(renderer);
    NoteFramePresented();
    return true;
}

const PresentedPicture& LastPresentedPicture() { return last_picture; }

void CaptureClientArea(bool on) {
    capture_client_area = on;
    if (!on) client_area = ClientAreaPicture{};
}

const ClientAreaPicture& LastClientAreaPicture() { return client_area; }

bool SaveLastPresentedPicture(const char* path, std::string* error) {
    if (last_picture.count == 0) {
        if (error) *error = "no picture has been presented yet";
        return false;
    }
    return WritePng8(path, last_picture.width, last_picture.height, last_picture.pixels.data(), last_picture.width,
                     last_picture.palette, error);
}

void ChoosePresentRouteNow() {
    if (!PlatformHeadless()) ChooseRoute();
}

void ReleasePresentation() {
    DropRenderer();
    route = PRESENT_CHOOSE;
}

void SetPresentRoute(PresentRoute wanted) {
    asked_route = wanted;
    ReleasePresentation();
}

PresentRoute CurrentPresentRoute() { return route; }

void PresentPrimarySurface(const DDSurface* primary, bool wait_for_refresh) {
    PresentPicture(primary->memory, primary->width, primary->height, primary->pitch, primary->display_colours,
                   wait_for_refresh);
}
