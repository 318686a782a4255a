#include "desktop/WindowRenderer.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include <spdlog/spdlog.h>

namespace desktop {

namespace {

// Mesa finds GPUs through DRM render nodes and the proprietary NVIDIA driver through its own
// device; with neither, any OpenGL is software.
bool HasGpuDevice() {
    std::error_code ec;
    for (const char* path : {"/dev/dri", "/dev/nvidia0", "/dev/dxg"}) {
        if (std::filesystem::exists(path, ec)) return true;
    }
    return false;
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"}) {
        if (glRenderer.find(name) != std::string::npos) return true;
    }
    return false;
}

// The GL_RENDERER string of the current context (the renderer just made one), or empty.
std::string CurrentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* s = getString(kGlRenderer);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

SDL_Renderer* CreateSoftware(SDL_Window* window) {
    // The window surface straight to the display; SDL would otherwise upload it through a
    // GL texture of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

const char* RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    return info.name;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER); chosen && *chosen) {
        if (std::strcmp(chosen, "software") == 0) return CreateSoftware(window);
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        return r ? r : CreateSoftware(window);
    }
    if (!HasGpuDevice()) {
        spdlog::debug("window: no GPU device; drawing in software");
        return CreateSoftware(window);
    }
    SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!accelerated) {
        spdlog::warn("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
        return CreateSoftware(window);
    }
    std::string name = RendererName(accelerated);
    if (name.starts_with("opengl")) {
        std::string gl = CurrentGlRenderer();
        if (IsSoftwareRasteriser(gl)) {
            spdlog::debug("window: OpenGL is a software rasteriser ({}); drawing in software", gl);
            SDL_DestroyRenderer(accelerated);
            return CreateSoftware(window);
        }
    }
    return accelerated;
}

}  // namespace desktop
