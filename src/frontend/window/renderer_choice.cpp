// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window/renderer_choice.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>

namespace frontend {
namespace {

// The X extensions through which a client gets at the graphics card.
constexpr const char* kDirectRendering[] = {"DRI3", "DRI2", "NV-GLX"};

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value && std::strcmp(value, "0") != 0;
}

SDL_Renderer* Software(SDL_Window* window) {
  // Without this SDL would emulate the window's surface with an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool DisplayIsAccelerated(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  for (const char* extension : kDirectRendering) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
  }
  return false;
#else
  (void)window;
  return true;
#endif
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  if (Set(SDL_HINT_RENDER_DRIVER)) return SDL_CreateRenderer(window, -1, 0);
  bool software = Set("LIBGL_ALWAYS_SOFTWARE") || !DisplayIsAccelerated(window);
  if (software) {
    if (SDL_Renderer* renderer = Software(window)) return renderer;
  }
  // SDL's first choice, which falls back on the software renderer by itself.
  return SDL_CreateRenderer(window, -1, 0);
}

}  // namespace frontend
