// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells the game in plain lines of UTF-8, as a screen reader or a braille display wants
// it: every line the game prints, once, in the order it is printed; a cleared screen as
// one blank line; a title box as its title and the health line as its words, without the
// bars and blocks; the pictures, the animations and the sounds in words. It listens to
// the console's events and looks at the machine; its lines go to a callback, so any front
// end can use it (the plain one writes them to standard output).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/events.h"
#include "machine/machine.h"

namespace frontend {

// The words for each picture and animation, by its name ("menu", "intro"), line by line.
using Descriptions = std::map<std::string, std::vector<std::string>, std::less<>>;

class PlainNarrator : public EventSink {
 public:
  using LineOut = std::function<void(std::string_view line)>;
  explicit PlainNarrator(LineOut out) : out_(std::move(out)) {}

  void SetMachine(const machine::Machine* machine) { machine_ = machine; }
  void SetDescriptions(Descriptions descriptions) { descriptions_ = std::move(descriptions); }

  // The program waits, so what it printed can be read now. When it waits for a key, the
  // line under way is told as well: a prompt ("Search: ", "_") gets a line of its own.
  void ProgramWaits(bool for_key);
  // The run is over: what is still on the screen is told.
  void Finish();
  // While a journal is played back nothing is told; when it is over, what the screen it
  // reached has shown since it was last cleared is told, as if it had just come.
  void SetQuiet(bool quiet);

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

 private:
  bool ContinuesLine(int row, int col) const;
  // The line under way is complete (`broken`: by a line break, so an empty one is a blank).
  void EndLine(bool broken);
  // Lines stay held until the player has had a moment to read them: the program waits,
  // is busy at the ports or takes a key. A screen cleared before that was never seen
  // (the town's health line just before its next screen), and neither were they.
  void ReleaseHeld();
  // The line under way so far is told now (a prompt, or text before a sound).
  void TellLineSoFar();
  // Out it goes, with no blank line before the first words and never two in a row.
  void Tell(const std::string& line);
  // Words of the narrator's own (a picture, a sound): after everything printed before them.
  void TellNow(const std::vector<std::string>& lines);

  LineOut out_;
  const machine::Machine* machine_ = nullptr;
  Descriptions descriptions_;

  std::string line_;             // code page 437: the row as printed since its start
  int row_ = -1, next_col_ = 0;  // where the line's next character would go
  bool row_told_ = false;        // the row's start was told already (a prompt)
  std::vector<std::string> held_;  // complete lines, not yet seen
  bool told_any_ = false;
  bool last_blank_ = false;
  bool quiet_ = false;
  std::vector<std::string> unheard_;  // told while quiet, since the last cleared screen
};

}  // namespace frontend
