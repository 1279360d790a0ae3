#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

class TextLayout;

// An outline drawn around every glyph, for labels over busy backgrounds.
struct TextOutline {
    Color color{0, 0, 0, 1};
    float width = 0; // design units; 0: none
};

// Laid-out text drawn into an image.
struct TextImage {
    PixelImage image;
    // Where the text block's top left corner lies in the image, in pixels (outlines and glyphs that reach
    // past the measured block make room around it).
    Vec2 blockOrigin;
};

// The game's one font family, with Latin and Chinese glyphs, through SDL2_ttf. The font file is looked for
// at run time (see Candidates); when none is found a clear error is logged once, layout falls back to the
// fixed metrics and labels draw nothing. Measuring needs no renderer, so headless runs lay out text as
// windowed ones do. Main thread only.
class FontLibrary : public FontMetrics {
public:
    static constexpr std::string_view FontFileName = "wqy-microhei.ttc";
    static constexpr std::string_view SystemFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    static FontLibrary& Shared();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Where the font is looked for, in order: the file named by $SPEARFIGHT_FONT; "assets/Font" next to the
    // executable (where the build puts it); "share/spearfight/Font" beside the executable's folder (where it
    // is installed); the system copy of the Debian package fonts-wqy-microhei.
    static std::vector<std::filesystem::path> Candidates();

    // Opens the font on first call (measuring does it too); false, with the reason in LoadError, when it
    // cannot be found or read.
    bool EnsureLoaded() const;
    const std::string& LoadError() const;
    const std::filesystem::path& FontPath() const;

    // Measures with the font; the fixed metrics stand in when it is not loaded.
    float Advance(std::string_view utf8, float size, bool bold) const override;
    LineMetrics Line(float size) const override;

    // Draws the text at the given scale; nullopt without a font or for text without glyphs.
    std::optional<TextImage> Rasterize(const TextLayout& layout, float pixelsPerUnit,
                                       const TextOutline& outline = {});

    // The metrics labels lay out with: an override (tests set one for exact figures), else this font.
    static const FontMetrics& LayoutMetrics();
    static void SetLayoutMetricsOverride(const FontMetrics* metrics);

private:
    struct State;

    FontLibrary();

    // Opened lazily, so const measuring may fill it.
    std::unique_ptr<State> _state;
};

} // namespace engine
