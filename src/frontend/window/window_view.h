// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SDL window and what it shows: a frame scaled to the window, sharp at any size.
// The frame is first enlarged by whole pixels and only the last step, to the 4:3 area,
// is filtered, so the font's lines stay crisp and none of them is thicker than another.
// The window opens at the largest whole multiple of 640x480 that the desktop has room for.
#include <SDL.h>

#include <string>

#include "frontend/common/frame.h"

namespace frontend {

class WindowView {
 public:
  WindowView() = default;
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  struct Shape {
    int scale = 0;  // a multiple of 640x480; 0: the largest the desktop has room for
    bool full_screen = false;
  };
  // Brings up SDL's video and opens the window, with the game's icon. False, with a
  // message, when it cannot.
  bool Open(const char* title, Shape shape, std::string& error);
  void Close();

  // Takes `frame` as the picture to show and shows it.
  void Show(const Frame& frame);
  // Draws the last picture again (the window was uncovered or resized). With `contents`,
  // also reads back what the window now shows.
  void Redraw(Frame* contents = nullptr);
  void ToggleFullScreen();
  bool FullScreen() const;
  Uint32 WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

 private:
  void Draw(Frame* contents);
  bool PrepareSource(int width, int height);
  SDL_Texture* Enlarged(int width, int height);

  bool sdl_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* source_ = nullptr;    // the frame as it is
  SDL_Texture* enlarged_ = nullptr;  // the frame by whole pixels, nearly the window's size
  int source_width_ = 0, source_height_ = 0;
  int enlarged_width_ = 0, enlarged_height_ = 0;
  bool have_picture_ = false;
};

}  // namespace frontend
