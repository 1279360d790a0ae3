/*
 * Finds one font file, reads it into memory, opens it through SDL_ttf at the pixel sizes asked
 * for, and uses those fonts both to measure text and to draw it. Measuring and drawing first pass
 * through EnsureLoaded, which attempts the load once and empties a full font cache before any
 * handle is taken. Measured pixels are scaled back to the requested size, with the fixed metrics
 * as the fallback. Drawing renders the runs to separate surfaces, then blends them into one image
 * that holds them all.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/ui/FixedFontMetrics.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

constexpr int MinPixelSize = 1;
constexpr int MaxPixelSize = 1024;
// Fonts are kept per size, style and outline; a run that asks for many sizes (a size tween) starts over.
constexpr std::size_t MaxOpenFonts = 64;

// Borrowed, not owned: whoever sets it keeps the object alive until it is replaced or set back to
// null.
const FontMetrics* g_layoutOverride = nullptr;

// Fonts are opened at whole pixel sizes: 17.4 gives 17, 0.3 gives 1 and 5000 gives 1024. Measuring
// makes up for the difference by scaling its result.
int PixelSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), MinPixelSize, MaxPixelSize);
}

// Clamped first, because converting an out-of-range float to a byte is undefined. The added half
// rounds to nearest: 0.78 becomes 199.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(Mathf::Clamp01(channel) * 255.0f + 0.5f);
}

// The folder of the running executable, empty when the platform cannot tell.
std::filesystem::path ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return {};
    }
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

// In one read: the font is megabytes, and reading it piecemeal costs start-up time.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<char>& bytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    // This check must precede the resize: on an error file_size returns the largest possible
    // value.
    if (error || !file) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    file.read(bytes.data(), static_cast<std::streamsize>(size));
    return static_cast<std::uintmax_t>(file.gcount()) == size;
}

// Straight-alpha "over": src drawn on dst, both RGBA.
void BlendOver(std::uint8_t* dst, const std::uint8_t* src, float alpha) {
    float sa = src[3] / 255.0f * alpha;
    if (sa <= 0) {
        return;
    }
    float da = dst[3] / 255.0f;
    // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75, and the source then weighs 0.5 /
    // 0.75, two thirds of the colour. After the early return outA is above zero, so the division
    // below is defined.
    float outA = sa + da * (1 - sa);
    for (int c = 0; c < 3; ++c) {
        float value = (src[c] * sa + dst[c] * da * (1 - sa)) / outA;
        dst[c] = static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
    }
    dst[3] = static_cast<std::uint8_t>(std::clamp(outA * 255.0f + 0.5f, 0.0f, 255.0f));
}

// One run drawn by SDL_ttf, waiting to be composed into the text image.
struct RunSurface {
    // Freed by Rasterize once it is blended; the struct itself releases nothing.
    SDL_Surface* surface = nullptr; // RGBA32
    int x = 0;
    int y = 0;
    float alpha = 1;
};

} // namespace

struct FontLibrary::State {
    using Key = std::tuple<int, bool, int>; // pixel size, bold, outline pixels

    // Stays set after a failed load too, so the search is not repeated and its error is logged
    // once.
    bool tried = false;
    bool ttfStarted = false;
    std::filesystem::path path;
    std::string error;
    std::vector<char> fileBytes; // the fonts read from this copy of the file
    std::map<Key, TTF_Font*> fonts;
    FixedFontMetrics fallback;

    ~State() {
        // Fonts must be closed before SDL_ttf shuts down, and while the file bytes they read from
        // still exist.
        CloseFonts();
        if (ttfStarted) {
            TTF_Quit();
        }
    }

    void CloseFonts() {
        for (auto& [key, font] : fonts) {
            TTF_CloseFont(font);
        }
        fonts.clear();
    }

    bool Load() {
        tried = true;
        std::vector<std::filesystem::path> candidates = FontLibrary::Candidates();
        auto found = std::find_if(candidates.begin(), candidates.end(), [](const std::filesystem::path& p) {
            std::error_code ignored;
            return std::filesystem::is_regular_file(p, ignored);
        });
        if (found == candidates.end()) {
            std::string places;
            for (const std::filesystem::path& p : candidates) {
                places += fmt::format("\n  {}", p.string());
            }
            error = fmt::format("no font with Chinese glyphs: {} is in none of these places:{}\ninstall the "
                                "package fonts-wqy-microhei or set SPEARFIGHT_FONT to a font file",
                                FontLibrary::FontFileName, places);
            return false;
        }
        // The first candidate that exists settles the search: if it cannot be read or opened, the
        // load fails without trying the later places.
        if (!ReadWholeFile(*found, fileBytes)) {
            error = fmt::format("cannot read the font {}", found->string());
            return false;
        }
        if (!ttfStarted && TTF_Init() != 0) {
            error = fmt::format("cannot start SDL_ttf: {}", TTF_GetError());
            return false;
        }
        ttfStarted = true;
        // A non-empty path is also what marks the font as loaded, so it is cleared again if the
        // trial opening below fails.
        path = *found;
        if (Font(PixelSize(32), false, 0) == nullptr) {
            error = fmt::format("cannot open the font {}: {}", path.string(), TTF_GetError());
            path.clear();
            return false;
        }
        return true;
    }

    bool Loaded() const { return !path.empty(); }

    // Closing a font makes every handle to it dangle, so the cache is emptied only between operations,
    // never while one holds fonts it asked for (an outlined and a plain one for the same run).
    void MakeRoom() {
        // One operation may push the count past the limit; the surplus stays until the next
        // operation begins.
        if (fonts.size() >= MaxOpenFonts) {
            CloseFonts();
        }
    }

    TTF_Font* Font(int pixelSize, bool bold, int outline) {
        // Style and outline are set on the handle itself, so each combination needs its own font
        // rather than one handle switched back and forth.
        Key key{pixelSize, bold, outline};
        if (auto it = fonts.find(key); it != fonts.end()) {
            return it->second;
        }
        // The stream reads the bytes in place without copying them, so fileBytes must not change
        // while a font is open. The 1 passed when opening hands the stream to SDL_ttf to close.
        SDL_RWops* source = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
        // Face 0 of the collection is the proportional WenQuanYi Micro Hei.
        TTF_Font* font = source != nullptr ? TTF_OpenFontIndexRW(source, 1, pixelSize, 0) : nullptr;
        if (font == nullptr) {
            return nullptr;
        }
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        fonts.emplace(key, font);
        return font;
    }
};

FontLibrary::FontLibrary() : _state(std::make_unique<State>()) {}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

std::vector<std::filesystem::path> FontLibrary::Candidates() {
    std::vector<std::filesystem::path> places;
    if (const char* chosen = std::getenv("SPEARFIGHT_FONT"); chosen != nullptr && *chosen != '\0') {
        places.emplace_back(chosen);
    }
    if (std::filesystem::path folder = ExecutableFolder(); !folder.empty()) {
        places.push_back(folder / "assets" / "Font" / FontFileName);
        // SDL's base path ends with a separator, so the first parent_path only strips that and the
        // second leaves the folder: "/usr/bin/" becomes "/usr/bin", then "/usr".
        places.push_back(folder.parent_path().parent_path() / "share" / "spearfight" / "Font" / FontFileName);
    }
    places.emplace_back(SystemFontPath);
    return places;
}

bool FontLibrary::EnsureLoaded() const {
    if (!_state->tried && !_state->Load()) {
        Log::Error("{}", _state->error);
    }
    // Runs before the caller asks for a font, so a TTF_Font pointer kept from an earlier operation
    // may dangle after this call.
    _state->MakeRoom();
    return _state->Loaded();
}

const std::string& FontLibrary::LoadError() const {
    return _state->error;
}

const std::filesystem::path& FontLibrary::FontPath() const {
    return _state->path;
}

float FontLibrary::Advance(std::string_view utf8, float size, bool bold) const {
    int pixels = PixelSize(size);
    TTF_Font* font = EnsureLoaded() ? _state->Font(pixels, bold, 0) : nullptr;
    int width = 0;
    // The copy supplies the terminating null that SDL_ttf needs and a string_view need not have. A
    // failed measurement also falls back to the fixed metrics.
    if (font == nullptr || TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, nullptr) != 0) {
        return _state->fallback.Advance(utf8, size, bold);
    }
    // Size 17.4 is measured at 17 pixels, so a width of 100 becomes 100 * 17.4 / 17, about 102.4.
    return static_cast<float>(width) * size / static_cast<float>(pixels);
}

LineMetrics FontLibrary::Line(float size) const {
    int pixels = PixelSize(size);
    TTF_Font* font = EnsureLoaded() ? _state->Font(pixels, false, 0) : nullptr;
    if (font == nullptr) {
        return _state->fallback.Line(size);
    }
    float scale = size / static_cast<float>(pixels);
    // SDL_ttf gives the descent as a negative number, while LineMetrics wants it positive, hence
    // the sign change below.
    return {static_cast<float>(TTF_FontAscent(font)) * scale,
            static_cast<float>(-TTF_FontDescent(font)) * scale,
            static_cast<float>(TTF_FontLineSkip(font)) * scale};
}

std::optional<TextImage> FontLibrary::Rasterize(const TextLayout& layout, float pixelsPerUnit,
                                                const TextOutline& outline) {
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones.
    if (!EnsureLoaded() || !(pixelsPerUnit > 0)) {
        return std::nullopt;
    }
    // A wanted outline never rounds away: width 0.3 at scale 1 still gets one pixel, and width 2
    // at scale 1.5 gets three.
    const int outlinePixels =
        outline.width > 0 ? std::max(1, static_cast<int>(std::lround(outline.width * pixelsPerUnit))) : 0;
    std::vector<RunSurface> surfaces;
    auto render = [&](const PlacedRun& run, int outlineWidth, Color color) {
        const int pixelSize = PixelSize(run.size * pixelsPerUnit);
        TTF_Font* font = _state->Font(pixelSize, run.bold, outlineWidth);
        // An outlined font reports a larger ascent, but its glyphs sit on the plain font's baseline.
        TTF_Font* plain = _state->Font(pixelSize, run.bold, 0);
        if (font == nullptr || plain == nullptr || run.text.find_first_not_of(" \t") == std::string::npos) {
            return;
        }
        // Glyphs are drawn opaque here; the colour's alpha travels in the RunSurface and is
        // applied when blending, so it counts once.
        SDL_Color fg{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, run.text.c_str(), fg);
        if (drawn == nullptr) {
            return;
        }
        // RGBA32 puts the bytes in R, G, B, A order in memory on any platform, which is the order
        // BlendOver indexes.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (rgba == nullptr) {
            return;
        }
        // A glyph surface has the baseline at the font's ascent from its top; an outlined one is larger by
        // the outline on every side.
        int x = static_cast<int>(std::lround(run.x * pixelsPerUnit)) - outlineWidth;
        // With the baseline at 40, a plain ascent of 30 and an outline of 2, the surface starts at
        // 8, and its glyphs' baseline lands at 8 + 2 + 30 = 40.
        int y = static_cast<int>(std::lround(run.baseline * pixelsPerUnit)) - TTF_FontAscent(plain) -
                outlineWidth;
        surfaces.push_back({rgba, x, y, color.a});
    };
    // All outlines go in before any fill, so the outline of one run cannot cover the letters of
    // its neighbour.
    for (const PlacedRun& run : layout.Runs()) {
        if (outlinePixels > 0) {
            render(run, outlinePixels,
                   Color{outline.color.r, outline.color.g, outline.color.b, outline.color.a * run.color.a});
        }
    }
    for (const PlacedRun& run : layout.Runs()) {
        render(run, 0, run.color);
    }
    if (surfaces.empty()) {
        return std::nullopt;
    }

    // Starting from zero keeps the block's top left corner inside the image even when every
    // surface begins to the right of it or below it.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const RunSurface& s : surfaces) {
        left = std::min(left, s.x);
        top = std::min(top, s.y);
        right = std::max(right, s.x + s.surface->w);
        bottom = std::max(bottom, s.y + s.surface->h);
    }
    const int width = right - left;
    const int height = bottom - top;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                     0);
    for (const RunSurface& s : surfaces) {
        SDL_LockSurface(s.surface);
        for (int row = 0; row < s.surface->h; ++row) {
            // Rows are stepped by the surface's pitch, since SDL may pad them beyond four bytes
            // per pixel.
            const auto* src = static_cast<const std::uint8_t*>(s.surface->pixels) + row * s.surface->pitch;
            std::uint8_t* dst =
                pixels.data() + (static_cast<std::size_t>(s.y - top + row) * width + (s.x - left)) * 4;
            for (int col = 0; col < s.surface->w; ++col) {
                BlendOver(dst + col * 4, src + col * 4, s.alpha);
            }
        }
        SDL_UnlockSurface(s.surface);
        SDL_FreeSurface(s.surface);
    }
    // Negating the bounds gives the block's corner within the image: a surface reaching to x = -3
    // and y = -1 puts it at (3, 1).
    return TextImage{PixelImage(width, height, std::move(pixels)),
                     Vec2{static_cast<float>(-left), static_cast<float>(-top)}};
}

const FontMetrics& FontLibrary::LayoutMetrics() {
    return g_layoutOverride != nullptr ? *g_layoutOverride : Shared();
}

void FontLibrary::SetLayoutMetricsOverride(const FontMetrics* metrics) {
    g_layoutOverride = metrics;
}

} // namespace engine
