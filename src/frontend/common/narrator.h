// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells the game in plain lines of UTF-8, as a screen reader or a braille display wants
// it: every line the game prints, once, in the order it is printed; a cleared screen as
// one blank line; a title box as its title and the health line as its words, without the
// bars, the blocks and the "=" between a menu's key and its words; the pictures, the
// animations and the sounds in words (a picture in full the first time, then in one line);
// what the game waits for, once, as it begins to wait, and a word for a key it threw away.
// It listens to the layers' events and looks at the machine; its lines go to a callback,
// so any front end can use it (the plain one writes them to standard output). Its own
// words are in narrator_words.h.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/events.h"
#include "frontend/common/front_end_keys.h"
#include "machine/machine.h"

namespace frontend {

// The words for a picture or an animation: in full, and in one line for the times after.
struct Description {
  std::vector<std::string> full;
  std::string brief;  // "": the full words every time
};
// By the picture's or the animation's name ("menu", "intro").
using Descriptions = std::map<std::string, Description, std::less<>>;

class PlainNarrator : public EventSink, public Narration {
 public:
  using LineOut = std::function<void(std::string_view line)>;
  explicit PlainNarrator(LineOut out) : out_(std::move(out)) {}

  void SetMachine(const machine::Machine* machine) { machine_ = machine; }
  void SetDescriptions(Descriptions descriptions) { descriptions_ = std::move(descriptions); }

  // The program waits, so what it printed can be read now. When it waits for a key, the
  // line under way is told as well: a prompt ("Search: ") gets a line of its own.
  void ProgramWaits(bool for_key);
  // The run is over: what is still on the screen is told.
  void Finish();
  // While a journal is played back nothing is told; when it is over, what the screen it
  // reached has shown since it was last cleared is told, as if it had just come (a sound
  // only while it still plays: the playback was silent).
  void SetQuiet(bool quiet);
  // A line of the front end's own (a confirmation), told now, after what the player has
  // seen, and even while quiet.
  void Aside(std::string_view line);

  // F2: the screen again from its top, the pictures in full, and what the game waits for.
  void RepeatScreen() override;
  // F3: where the player is (the title, or the picture), the health line when the screen
  // has one, and what the game waits for.
  void TellWhereAndHow() override;

  void Event(std::string_view text) override;
  void ScreenAboutToChange() override;
  void PortAccess(bool is_out, uint16_t port, uint8_t value) override;
  void Screenshot(std::string_view label) override;
  // An animation is told as it begins, not when its first bright frame comes.
  bool ScreenshotIfShowing(std::string_view label) override;
  void Printed(int row, int col, uint8_t character, uint8_t attribute) override;
  void LineBreak() override;
  void CursorPut(int row, int col) override;
  void KeyTaken() override;
  void Awaits(Awaited what, std::string_view keys) override;
  void KeyThrownAway() override;

 private:
  // What the screen has told since it was last cleared: the game's lines, a picture (by
  // its name) and the sounds.
  struct Told {
    enum class Kind { kLine, kPicture, kSound };
    Kind kind;
    std::string text;   // a picture's or an animation's name
    bool film = false;  // an animation
  };

  bool ContinuesLine(int row, int col) const;
  // The line under way is complete (`broken`: by a line break, so an empty one is a blank).
  void EndLine(bool broken);
  // Lines stay held until the player has had a moment to read them: the program waits,
  // is busy at the ports or takes a key. A screen cleared before that was never seen
  // (the town's health line just before its next screen), and neither were they.
  void ReleaseHeld();
  // The line under way so far is told now (a prompt, or text before a sound).
  void TellLineSoFar();
  // Into what the screen has told, and out unless quiet.
  void Tell(Told told);
  // A picture's words: in full, or the brief line once the full ones were heard.
  void TellPicture(const Told& picture, bool in_full);
  std::vector<std::string> PictureWords(const Told& picture, bool in_full) const;
  // Out it goes, unless quiet: no blank line before the first words and never two in a row.
  void Out(std::string_view line);

  LineOut out_;
  const machine::Machine* machine_ = nullptr;
  Descriptions descriptions_;
  std::set<std::string, std::less<>> heard_in_full_;  // pictures and animations

  std::string line_;             // code page 437: the row as printed since its start
  int row_ = -1, next_col_ = 0;  // where the line's next character would go
  bool row_told_ = false;        // the row's start was told already (a prompt)
  std::vector<std::string> held_;  // complete lines, not yet seen
  std::vector<Told> screen_;       // told since the last cleared screen, quiet or not
  bool told_any_ = false;
  bool last_blank_ = false;
  bool quiet_ = false;

  // The wait for the player: what it is in words, and how far it has been told.
  std::optional<Awaited> awaited_;
  std::string awaited_keys_;
  bool waiting_ = false;      // the program waits for the player now (or is about to)
  bool thrown_away_ = false;  // the last key was thrown away: the same wait goes on
  bool refused_told_ = false; // said so, once for a row of thrown-away keys
};

}  // namespace frontend
