// Picks the SDL renderer for the game window. A real GPU keeps the accelerated renderer with
// vsync. When OpenGL would only be a software rasteriser (no GPU device, or the driver names
// itself llvmpipe, softpipe or swrast, as under Xvfb), the plain software renderer is cheaper
// for this 2-D game: no rasteriser threads, no shader compilation, and the window surface goes
// to the display directly instead of through yet another GL texture. It presents without
// simulated vsync; the frame loop paces itself.
//
// An SDL_RENDER_DRIVER set by the user is honoured as it stands. Caller: DesktopApp::Create.
#pragma once

#include <SDL.h>

namespace desktop {

// Null (with SDL_GetError) when no renderer at all could be made for the window.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

// "opengl", "software", … of a renderer, for logs and tests.
const char* RendererName(SDL_Renderer* renderer);

}  // namespace desktop
