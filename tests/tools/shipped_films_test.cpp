// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The four shipped animations: PLAY's decoder and Debian's ffmpeg both see in them exactly
// the frames the film code draws, and a headless run of the game plays them to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "films/films.h"
#include "films/flic_writer.h"
#include "programs/flic.h"
#include "support/run_game.h"
#include "support/transcript.h"
#include "tools/shipped_files.h"

namespace {

namespace fs = std::filesystem;
using pictures::Canvas;

constexpr int kPixels = Canvas::kWidth * Canvas::kHeight;

const std::vector<films::Film>& AllFilms() {
  static const std::vector<films::Film> all = [] {
    std::vector<films::Film> films;
    for (auto make : films::kAllFilms) films.push_back(make());
    return films;
  }();
  return all;
}

double Seconds(const films::Film& film) { return film.frames.size() * film.frame_ms / 1000.0; }

TEST(ShippedFilms, PlaysDecoderGivesBackEveryFrameDrawn) {
  for (const films::Film& film : AllFilms()) {
    SCOPED_TRACE(film.file);
    EXPECT_GE(Seconds(film), 3.0);
    EXPECT_LE(Seconds(film), 10.0);
    const std::string& bytes = shipped::File(film.file);
    programs::FlicDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error)) << error;
    ASSERT_EQ(decoder.Frames(), static_cast<int>(film.frames.size()));
    EXPECT_EQ(decoder.MillisecondsPerFrame(), film.frame_ms);
    std::vector<uint8_t> pixels(kPixels);
    std::array<programs::FlicColour, 256> palette{};
    for (size_t f = 0; f < film.frames.size(); ++f) {
      bool changed = false;
      ASSERT_TRUE(decoder.NextFrame(pixels, palette, changed, error)) << "frame " << f << ": " << error;
      const Canvas& drawn = film.frames[f];
      ASSERT_TRUE(std::equal(pixels.begin(), pixels.end(), drawn.pixels.begin())) << "frame " << f;
      for (int e = 0; e < 256; ++e) {
        ASSERT_EQ(palette[e].r >> 2, drawn.palette[e].r) << "frame " << f << " entry " << e;
        ASSERT_EQ(palette[e].g >> 2, drawn.palette[e].g) << "frame " << f << " entry " << e;
        ASSERT_EQ(palette[e].b >> 2, drawn.palette[e].b) << "frame " << f << " entry " << e;
      }
    }
  }
}

TEST(ShippedFilms, FfprobeReadsEachAsA320x200FlicWithAllItsFrames) {
  ASSERT_TRUE(shipped::HaveTool("ffprobe")) << "ffprobe is missing: run scripts/deps";
  for (const films::Film& film : AllFilms()) {
    SCOPED_TRACE(film.file);
    shipped::Unpacked anm(film.file);
    int status = 0;
    std::string out = shipped::Run(
        "ffprobe -v error -count_frames -select_streams v:0 "
        "-show_entries stream=codec_name,width,height,nb_read_frames -of default=noprint_wrappers=1 \"" +
            anm.Path() + "\" 2>&1",
        status);
    ASSERT_EQ(status, 0) << out;
    std::ostringstream expected;
    expected << "codec_name=flic\nwidth=320\nheight=200\nnb_read_frames=" << film.frames.size() << "\n";
    EXPECT_EQ(out, expected.str());
  }
}

TEST(ShippedFilms, FfmpegDecodesTheSamePictures) {
  // A decoder written by others: if it agrees, the files are FLC and not just our dialect.
  ASSERT_TRUE(shipped::HaveTool("ffmpeg")) << "ffmpeg is missing: run scripts/deps";
  for (const films::Film& film : AllFilms()) {
    SCOPED_TRACE(film.file);
    shipped::Unpacked anm(film.file);
    int status = 0;
    std::string rgb = shipped::Run(
        "ffmpeg -v error -i \"" + anm.Path() + "\" -f rawvideo -pix_fmt rgb24 - 2>/dev/null", status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(rgb.size(), film.frames.size() * kPixels * 3);
    for (size_t f = 0; f < film.frames.size(); ++f) {
      const Canvas& drawn = film.frames[f];
      for (int i = 0; i < kPixels; ++i) {
        const pictures::Rgb& c = drawn.palette[drawn.pixels[i]];
        const char* got = rgb.data() + (f * kPixels + i) * 3;
        ASSERT_TRUE(static_cast<uint8_t>(got[0]) == films::EightBit(c.r) &&
                    static_cast<uint8_t>(got[1]) == films::EightBit(c.g) &&
                    static_cast<uint8_t>(got[2]) == films::EightBit(c.b))
            << "frame " << f << " pixel " << i % 320 << "," << i / 320;
      }
    }
  }
}

struct TimedEvent {
  double t;
  std::string text;
};

std::vector<TimedEvent> TimedEvents(const std::string& transcript) {
  std::vector<TimedEvent> events;
  for (const test_support::TranscriptEntry& e : test_support::ReadTranscript(transcript)) {
    if (!e.IsScreen()) events.push_back({e.t, e.event});
  }
  return events;
}

// Machine time from the animation's "mode vga256" to its "mode text", after `command`.
double PlayingTime(const std::vector<TimedEvent>& events, const std::string& command) {
  auto is = [](const std::string& text) { return [text](const TimedEvent& e) { return e.text == text; }; };
  auto played = std::find_if(events.begin(), events.end(), is(command));
  auto shown = std::find_if(played, events.end(), is("mode vga256"));
  auto back = std::find_if(shown, events.end(), is("mode text"));
  if (back == events.end()) {
    ADD_FAILURE() << "no " << command << " from graphics to text";
    return 0;
  }
  // Nothing else happens between the command and its animation's end but opening the file.
  for (auto e = played + 1; e != back; ++e) {
    EXPECT_TRUE(e->text.starts_with("open ") || e == shown) << e->text;
  }
  return back->t - shown->t;
}

const films::Film& FilmOf(const std::string& file) {
  for (const films::Film& film : AllFilms()) {
    if (film.file == file) return film;
  }
  throw std::runtime_error("no film " + file);
}

TEST(ShippedFilms, HeadlessQuitPlaysIntroAndGameOverToTheEndWithScreenshots) {
  fs::path shots = test_support::MakeTempFolder("tolvio2-shots");
  // "4" is typed during the intro; the intro plays on, and the key waits for the menu.
  test_support::GameRun run = test_support::RunGame({"--keys", "4", "--screenshots", shots.string()});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  std::vector<TimedEvent> events = TimedEvents(run.transcript);
  for (const char* file : {"intro.anm", "gameover.anm"}) {
    SCOPED_TRACE(file);
    double seconds = PlayingTime(events, std::string("command play ") + file);
    EXPECT_GE(seconds, Seconds(FilmOf(file)) - 0.001);  // the transcript has milliseconds
    EXPECT_LT(seconds, Seconds(FilmOf(file)) + 0.1);
  }
  // PLAY's own messages would stand on the text screen: there are none.
  EXPECT_EQ(run.transcript.find("PLAY:"), std::string::npos);

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(shots)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"001-intro-first.png", "002-intro-last.png", "003-menu.png",
                                             "004-gameover-first.png", "005-gameover-last.png"};
  EXPECT_EQ(names, expected);
  for (const std::string& name : names) {
    std::string png = shipped::ReadFile((shots / name).string());
    ASSERT_GT(png.size(), 24u) << name;
    EXPECT_EQ(png.substr(1, 3), "PNG") << name;
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xC8", 8)) << name << " is 320x200";
  }
  // Both films move: the first picture is not the last one again.
  EXPECT_NE(shipped::ReadFile((shots / "001-intro-first.png").string()), shipped::ReadFile((shots / "002-intro-last.png").string()));
  EXPECT_NE(shipped::ReadFile((shots / "004-gameover-first.png").string()),
            shipped::ReadFile((shots / "005-gameover-last.png").string()));
  // The intro fades in from stars on black: its first picture is the first frame that shows
  // the emblem, at least 1 % of the screen at a quarter of full brightness.
  ASSERT_TRUE(shipped::HaveTool("ffmpeg")) << "ffmpeg is missing: run scripts/deps";
  for (const char* name : {"001-intro-first.png", "004-gameover-first.png"}) {
    SCOPED_TRACE(name);
    int status = 0;
    std::string rgb = shipped::Run(
        "ffmpeg -v error -i \"" + (shots / name).string() + "\" -f rawvideo -pix_fmt rgb24 - 2>/dev/null", status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(kPixels) * 3);
    int lit = 0;
    for (int i = 0; i < kPixels; ++i) {
      const auto* p = reinterpret_cast<const uint8_t*>(rgb.data() + i * 3);
      lit += std::max({p[0], p[1], p[2]}) >= 64;
    }
    EXPECT_GE(lit * 100, kPixels);
  }
  fs::remove_all(shots);
}

}  // namespace
