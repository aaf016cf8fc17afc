#pragma once
// Where the overlay's parts sit in the window: the banner advert along the bottom of the game
// area, the interstitial over all of it with its close button, and the notice toast. Pure CPU,
// shared by the renderer (drawing) and the platform side (hit-testing the close button).
#include "frontend/render/UiLayout.h"

namespace frontend {

ScreenRect bannerRect(int windowWidth, int windowHeight);
ScreenRect interstitialRect(int windowWidth, int windowHeight);
ScreenRect interstitialCloseRect(int windowWidth, int windowHeight);
ScreenRect noticeRect(int windowWidth, int windowHeight);

}  // namespace frontend
