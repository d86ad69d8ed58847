// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window/window_view.h"

#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "frontend/common/stderr_muted.h"
#include "frontend/window/renderer_choice.h"
#include "frontend/window/window_icon.h"

namespace frontend {
namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;
// Room for the title bar and the desktop's panels when the first size is chosen.
constexpr int kDecorationAllowance = 48;
constexpr int kSmallestWidth = 320, kSmallestHeight = 240;
// The frame's 0xAARRGGBB as it is, alpha unread: the window surface's own format on
// X11, which SDL's software renderer needs to filter a scaled copy at all.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGB888;

// Threads that SDL starts inherit this mask: signals come to the main thread.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

// The largest whole multiple of 640x480 that the desktop has room for, at least one.
int FirstScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int scale = std::min(usable.w / kScreenWidth, (usable.h - kDecorationAllowance) / kScreenHeight);
  return std::max(1, scale);
}

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

WindowView::~WindowView() { Close(); }

bool WindowView::Open(const char* title, Shape shape, std::string& error) {
  // The program has signal handlers of its own, and a text adventure may let the screen
  // saver come; the desktop's compositor stays on.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, title);
  SignalsBlocked blocked;
  bool video_started;
  {
    StderrMuted muted;
    video_started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!video_started) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdl_started_ = true;
  // With no display it can reach, SDL settles for a window nobody sees: refuse that,
  // unless SDL_VIDEODRIVER asked for it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !(asked && *asked)) {
    error = "cannot open a window: no display can be reached";
    Close();
    return false;
  }
  // A scale asked for is kept to what the desktop has room for.
  int scale = shape.scale > 0 ? std::min(shape.scale, FirstScale()) : FirstScale();
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (shape.full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Hidden until the renderer is chosen: OpenGL makes SDL replace the window with one of
  // its own, which would flash up and vanish.
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                             kScreenHeight * scale, flags);
  if (window_) renderer_ = CreateRenderer(window_);
  if (!renderer_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
  SetWindowIcon(window_);
  if (shape.full_screen) SDL_ShowCursor(SDL_DISABLE);
  SDL_ShowWindow(window_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  return true;
}

void WindowView::Close() {
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  if (source_) SDL_DestroyTexture(source_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  enlarged_ = source_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  source_width_ = source_height_ = enlarged_width_ = enlarged_height_ = 0;
  have_picture_ = false;
  if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdl_started_ = false;
}

bool WindowView::PrepareSource(int width, int height) {
  if (source_ && source_width_ == width && source_height_ == height) return true;
  if (source_) SDL_DestroyTexture(source_);
  source_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!source_) return false;
  SDL_SetTextureBlendMode(source_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
  source_width_ = width;
  source_height_ = height;
  return true;
}

void WindowView::Show(const Frame& frame) {
  if (!renderer_ || frame.width <= 0 || frame.height <= 0) return;
  if (!PrepareSource(frame.width, frame.height)) return;
  SDL_UpdateTexture(source_, nullptr, frame.pixels.data(), frame.width * static_cast<int>(sizeof(uint32_t)));
  have_picture_ = true;
  Draw(nullptr);
}

void WindowView::Redraw(Frame* contents) {
  if (renderer_) Draw(contents);
}

SDL_Texture* WindowView::Enlarged(int width, int height) {
  if (enlarged_ && enlarged_width_ == width && enlarged_height_ == height) return enlarged_;
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  enlarged_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!enlarged_) return nullptr;
  SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  enlarged_width_ = width;
  enlarged_height_ = height;
  return enlarged_;
}

void WindowView::Draw(Frame* contents) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  Viewport v = FitScreen(width, height);
  if (have_picture_ && v.width > 0) {
    SDL_Rect to{v.x, v.y, v.width, v.height};
    // Whole pixels first: at least as large as the area, so the filter only shrinks.
    int enlarged_width = source_width_ * CeilDiv(v.width, source_width_);
    int enlarged_height = source_height_ * CeilDiv(v.height, source_height_);
    SDL_Texture* enlarged = nullptr;
    if ((enlarged_width != v.width || enlarged_height != v.height) && SDL_RenderTargetSupported(renderer_)) {
      enlarged = Enlarged(enlarged_width, enlarged_height);
    }
    if (enlarged && SDL_SetRenderTarget(renderer_, enlarged) == 0) {
      SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, enlarged, nullptr, &to);
    } else {
      SDL_RenderCopy(renderer_, source_, nullptr, &to);
    }
  }
  if (contents) {
    contents->width = width;
    contents->height = height;
    contents->pixels.assign(static_cast<size_t>(width) * height, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, contents->pixels.data(),
                             width * static_cast<int>(sizeof(uint32_t))) != 0) {
      contents->width = contents->height = 0;
      contents->pixels.clear();
    }
  }
  SDL_RenderPresent(renderer_);
}

bool WindowView::FullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowView::ToggleFullScreen() {
  if (!window_) return;
  bool full = FullScreen();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace frontend
