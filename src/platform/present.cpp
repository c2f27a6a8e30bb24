#include "platform/present.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/png_file.h"
#include "platform/present_internal.h"
#include "platform/sdl_window.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

PresentedPicture last_picture;
bool keep_pictures = false;
bool capture_client_area = false;
ClientAreaPicture client_area;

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
    vsync_state = -1;
    return renderer != nullptr;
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
    return FitPicture(width, height, out_w, out_h, GameWindowFullscreen());
}

bool PresentPicture(const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768],
                    bool wait_for_vsync) {
    if (!pixels || !palette || width < 1 || height < 1 || pitch < width) return false;
    // A run without a display keeps every picture (tests and screenshots
    // read it); a window only when asked to, saving a copy per frame.
    if (PlatformHeadless() || keep_pictures) KeepPicture(pixels, width, height, pitch, palette);
    if (PlatformHeadless()) return true;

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
    return true;
}

const PresentedPicture& LastPresentedPicture() { return last_picture; }

void KeepPresentedPictures(bool on) { keep_pictures = on; }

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

void ReleasePresentation() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
    texture_width = texture_height = 0;
    vsync_state = -1;
}

void PresentPrimarySurface(const DDSurface* primary, bool wait_for_refresh) {
    PresentPicture(primary->memory, primary->width, primary->height, primary->pitch, primary->display_colours,
                   wait_for_refresh);
}
