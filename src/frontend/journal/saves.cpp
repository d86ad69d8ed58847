// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/journal/saves.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace frontend {
namespace {

constexpr std::string_view kPrefix = "save-", kSuffix = ".journal";
// Tries at the next free number when another run took one meanwhile.
constexpr int kNumberTries = 20;

std::optional<int> NumberOf(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  int number = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || number <= 0) return std::nullopt;
  // A larger number is no save of ours: it is left alone, and the numbers never run over.
  if (number > SaveSlots::kHighest) return std::nullopt;
  return number;
}

}  // namespace

std::string SaveSlots::NameOf(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "save-%04d.journal", number);
  return name;
}

std::vector<int> SaveSlots::Numbers() {
  std::vector<int> numbers;
  for (const std::string& name : storage_.List()) {
    if (std::optional<int> n = NumberOf(name)) numbers.push_back(*n);
  }
  std::sort(numbers.begin(), numbers.end());  // the browser's library has no ranges yet
  return numbers;
}

int SaveSlots::Save(std::string_view journal, std::string& error) {
  std::vector<int> numbers = Numbers();
  int number = numbers.empty() ? 1 : numbers.back() + 1;
  // Never over another save: a number taken meanwhile (another run saved) gives the next.
  for (int attempt = 0;; ++attempt, ++number) {
    if (number > kHighest) {
      error = "the saves' numbers are used up (" + NameOf(kHighest) + "); move the saves away to begin again at 1";
      return 0;
    }
    bool taken = false;
    if (storage_.Create(NameOf(number), journal, error, taken)) break;
    if (!taken || attempt + 1 == kNumberTries) return 0;
  }
  numbers.push_back(number);
  for (size_t i = 0; i + kKept < numbers.size(); ++i) storage_.Remove(NameOf(numbers[i]));
  return number;
}

std::optional<SaveSlots::Saved> SaveSlots::Newest() {
  std::vector<int> numbers = Numbers();
  // The newest that can still be read.
  for (auto n = numbers.rbegin(); n != numbers.rend(); ++n) {
    if (std::optional<std::string> text = storage_.Read(NameOf(*n))) return Saved{*n, std::move(*text)};
  }
  return std::nullopt;
}

}  // namespace frontend
