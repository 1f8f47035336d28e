#pragma once
// Checks of what the window shows, in pixels of a screenshot.
#include <gtest/gtest.h>

#include "desktop/desktop_game.h"

namespace carsim {

// Every label, button and entry on screen: each of its characters is in the font, and each line's
// pixels differ from the same number of the font's missing-glyph boxes drawn in their place.
void expectLabelsDrawnInTheFont(DesktopGame& game, SDL_Surface& picture);

// The picture file of the content that the image at `path` shows is what its place on screen shows,
// scaled, at a grid of points.
void expectPictureShown(DesktopGame& game, SDL_Surface& screen, const std::string& path);

// The colour of the picture's pixel at `at`.
SDL_Color pixelAt(SDL_Surface& picture, SDL_Point at);

// True when most pixels of the 5 × 5 square around `at` are closer to `paint` (as lit, so compared by
// hue: each channel's share of the brightest) than to any of the other `paints`.
bool showsPaint(SDL_Surface& picture, SDL_Point at, Vec3 paint, const std::vector<Vec3>& paints);

}  // namespace carsim
