// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/confirmations.h"

#include "common/language.h"

namespace texts {
namespace {

// Turns a confirmation's enum value into the line to show. Confirm searches the table for the
// Finnish text, has Tr put it in the language in use, and then fills in the number or name. A new
// enum value needs a row here too, or its confirmation comes out empty.
struct Entry {
  Confirmation which;
  std::string_view finnish;
};

// TRANSLATORS: the confirmations shown on the screen's last line for a moment: at most 80
// characters with the number in place of %s.
constexpr Entry kConfirmations[] = {
    {Confirmation::kSaved, N_("Tallennettu (%s)")},
    {Confirmation::kSaveFailed, N_("Tallennus ei onnistunut")},
    {Confirmation::kNothingToRestore, N_("Ei tallennusta palautettavaksi")},
    {Confirmation::kNotRestorable, N_("Tallennusta %s ei voi palauttaa")},
    {Confirmation::kRestored, N_("Palautettu (%s)")},
    {Confirmation::kNothingToUndo, N_("Ei peruttavaa")},
    {Confirmation::kUndone, N_("Peruttu")},
    {Confirmation::kResumed, N_("Jatketaan edellistä peliä")},
    {Confirmation::kPlayedToDamage, N_("Pelattu rivin %s virheeseen asti")},
    {Confirmation::kReplayDiverged, N_("Tallenne ei täsmää rivillä %s: pelattu siihen asti")},
    {Confirmation::kCannotResume, N_("Edellistä peliä ei voi jatkaa")},
    {Confirmation::kKeptOtherLanguage, N_("Toisella kielellä pelattu peli tallennettiin (%s)")},
    {Confirmation::kNoOlderSave, N_("Ei vanhempaa tallennusta")},
    {Confirmation::kCannotKeepNow, N_("Peliä ei voi nyt säilyttää")},
    {Confirmation::kOpenInAnotherTab, N_("Peliä ei säilytetä: se on auki toisessa välilehdessä")},
    {Confirmation::kVolume, N_("Äänenvoimakkuus %s %")},
    {Confirmation::kMuted, N_("Ääni pois")},
    {Confirmation::kScreenshotSaved, N_("Kuva tallennettu: %s")},
    {Confirmation::kScreenshotFailed, N_("Kuvaa ei voitu tallentaa")},
};

}  // namespace

std::string Confirm(Confirmation which, std::string_view number) {
  for (const Entry& entry : kConfirmations) {
    if (entry.which != which) continue;
    // Translation comes before the number goes in, because the catalog is keyed by the text with
    // "%s" still in it.
    std::string text = Tr(entry.finnish);
    // Replaces the first "%s" and nothing else, so the volume's closing percent sign stays: "70"
    // gives "Äänenvoimakkuus 70 %". A text without "%s" ignores the number.
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, number);
    return text;
  }
  return {};
}

}  // namespace texts
