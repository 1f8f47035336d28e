/*
 * Compares a screenshot with what the game should be showing there and reports mismatches as gtest
 * failures, or as a plain bool for paint. Screen positions come from the game's placed UI items or
 * from the caller, and every read of a screenshot goes through one clamped pixel lookup. Colours
 * are matched with tolerances and by a share or count of pixels, so scaling, smoothing and
 * lighting don't need to match exactly.
 */
#include "tests/desktop/picture_checks.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

namespace carsim {
namespace {

constexpr char32_t kNotInTheFont = 0xE000;  // a private-use character DejaVu Sans has no glyph for

// Encodes one character of up to U+FFFF in one, two or three bytes; U+E000 becomes EE 80 80.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

// The largest gap in a single channel, ignoring alpha: (10, 20, 30) against (15, 60, 30) gives 40.
int difference(SDL_Color a, SDL_Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// How many pixels of the line differ from the missing-glyph boxes drawn white over its background.
double shareUnlikeBoxes(SDL_Surface& picture, const Rect& line, const std::string& boxes, int size,
                        Fonts& fonts) {
    SurfacePtr drawn(fonts.render(boxes, size));
    // Sampled two pixels left of the line, where its own glyphs should not reach.
    const SDL_Color background = pixelAt(picture, {line.x - 2, line.y});
    int differ = 0, counted = 0;
    for (int y = 0; y < line.height && y < drawn->h; ++y)
        for (int x = 0; x < line.width; ++x) {
            const SDL_Point at{line.x + x, line.y + y};
            if (at.x < 0 || at.y < 0 || at.x >= picture.w || at.y >= picture.h) continue;
            SDL_Color box = background;
            // Columns past the end of the drawn boxes are compared with the bare background.
            if (x < drawn->w) {
                const auto* p = static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch + x * 4;
                const float alpha = static_cast<float>(p[3]) / 255.0f;
                const auto mix = [alpha](Uint8 under) {
                    // White blended over the background by the glyph's coverage: 55 under an alpha
                    // of 0.5 gives 155.
                    return static_cast<Uint8>(std::lround(under + (255 - under) * alpha));
                };
                box = {mix(background.r), mix(background.g), mix(background.b), 255};
            }
            ++counted;
            if (difference(pixelAt(picture, at), box) > 60) ++differ;
        }
    // A line wholly outside the picture yields 0, which fails the caller's minimum share.
    return counted ? static_cast<double>(differ) / counted : 0;
}

}  // namespace

// Expects four bytes a pixel in the order red, green, blue, alpha, and a picture of at least one
// pixel. Points outside give the nearest edge pixel.
SDL_Color pixelAt(SDL_Surface& picture, SDL_Point at) {
    at.x = std::clamp(at.x, 0, picture.w - 1);
    at.y = std::clamp(at.y, 0, picture.h - 1);
    const auto* p = static_cast<const Uint8*>(picture.pixels) + at.y * picture.pitch + at.x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void expectLabelsDrawnInTheFont(DesktopGame& game, SDL_Surface& picture) {
    Fonts& fonts = game.fonts();
    int lines = 0;
    for (const PlacedItem& item : game.ui().placed()) {
        if (item.item.kind == ItemKind::image) continue;
        const auto rects = game.ui().lineRects(item);
        for (size_t i = 0; i < item.lines.size(); ++i) {
            const std::u32string text = characters(item.lines[i]);
            std::string boxes;
            for (char32_t c : text) {
                EXPECT_TRUE(c == U' ' || fonts.provides(c))
                    << game.engine().pathOf(item.item.id) << ": U+" << std::hex << static_cast<unsigned>(c)
                    << " is not in the font";
                // Spaces stay spaces, so the boxes stand for the same characters in the same
                // places as the text.
                boxes += c == U' ' ? std::string(" ") : utf8(kNotInTheFont);
            }
            if (text.empty()) continue;
            EXPECT_GT(shareUnlikeBoxes(picture, rects[i], boxes, item.fontSize, fonts), 0.05)
                << game.engine().pathOf(item.item.id) << " \"" << item.lines[i]
                << "\" looks like missing-glyph boxes";
            ++lines;
        }
    }
    // Without this, a screen with no text would pass, the loop having checked nothing.
    EXPECT_GT(lines, 0) << "no label on screen";
}

void expectPictureShown(DesktopGame& game, SDL_Surface& screen, const std::string& path) {
    Node* node = game.engine().scene()->find(path);
    const PlacedItem* item = node ? game.ui().find(game.engine().idOf(*node)) : nullptr;
    // Returns from the function on failure, so node and item are not null below.
    ASSERT_TRUE(item && item->item.kind == ItemKind::image) << path << " shows no picture";
    const auto file = std::filesystem::path(CARSIM_SOURCE_DIR) / "content" / node->image()->picture();
    SurfacePtr read(IMG_Load(file.c_str()));
    ASSERT_TRUE(read) << IMG_GetError();
    // Gives the file the byte order pixelAt reads, whatever format it was loaded in.
    SurfacePtr picture(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    int alike = 0;
    for (int gy = 1; gy <= 5; ++gy)
        for (int gx = 1; gx <= 5; ++gx) {
            // Sixths keep the points off the borders: a width of 600 is sampled at 100 to 500. The
            // file is sampled at the same fractions, which cancels the scaling.
            const SDL_Point onScreen{item->rect.x + item->rect.width * gx / 6,
                                     item->rect.y + item->rect.height * gy / 6};
            const SDL_Point inFile{picture->w * gx / 6, picture->h * gy / 6};
            alike += difference(pixelAt(screen, onScreen), pixelAt(*picture, inFile)) < 40;
        }
    EXPECT_GE(alike, 20) << path << ": " << alike << " of 25 points look like " << file;
}

bool showsPaint(SDL_Surface& picture, SDL_Point at, Vec3 paint, const std::vector<Vec3>& paints) {
    const auto hue = [](float r, float g, float b) {
        // The floor keeps black from dividing by zero. Dividing by the brightest channel also lets
        // 0–255 pixels be compared with 0–1 paints.
        const float top = std::max({r, g, b, 1e-3f});
        return Vec3{r / top, g / top, b / top};
    };
    const auto distance = [](Vec3 a, Vec3 b) { return dot(a - b, a - b); };
    int matching = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const SDL_Color c = pixelAt(picture, {at.x + dx, at.y + dy});
            const Vec3 seen = hue(c.r, c.g, c.b);
            const Vec3 wanted = hue(paint.x, paint.y, paint.z);
            bool closest = true;
            for (const Vec3& other : paints)
                if (!(other == paint) &&
                    distance(seen, hue(other.x, other.y, other.z)) < distance(seen, wanted))
                    closest = false;
            matching += closest;
        }
    // At least 13 of the 25 pixels, a strict majority.
    return matching > 12;
}

}  // namespace carsim
