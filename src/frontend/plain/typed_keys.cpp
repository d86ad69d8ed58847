#include "frontend/plain/typed_keys.h"

namespace frontend {
namespace {

constexpr char kCr = '\r', kLf = '\n', kEsc = 0x1B, kTab = '\t', kBackspace = '\b', kDel = 0x7F;

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == kDel; }

}  // namespace

void TypedKeys::Feed(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    size_t end = i;
    while (end < bytes.size() && !IsControl(bytes[end])) ++end;
    if (end > i) {
      letters_.Feed(bytes.substr(i, end - i));
      TakeLetters();
      after_cr_ = false;
    }
    if (end == bytes.size()) break;
    Control(bytes[end]);
    i = end + 1;
  }
}

void TypedKeys::Close() {
  letters_.Expire();
  TakeLetters();
  closed_ = true;
}

std::optional<machine::Key> TypedKeys::Next(bool reading_line) {
  if (keys_.empty()) return std::nullopt;
  machine::Key key = keys_.front().key;
  keys_.pop_front();
  // The line's last key went to a screen that takes single keys: its line end only sent it.
  if (!reading_line && !keys_.empty() && keys_.front().closes_line) keys_.pop_front();
  return key;
}

void TypedKeys::Control(char byte) {
  // A letter cut off by a control byte is broken: dropped.
  letters_.Expire();
  TakeLetters();
  bool cr = byte == kCr;
  if (cr || (byte == kLf && !after_cr_)) {
    keys_.push_back({machine::CharKey(machine::kCharEnter), line_has_keys_});
    line_has_keys_ = false;
  } else if (byte == kEsc) {
    Push(machine::CharKey(machine::kCharEsc));
  } else if (byte == kBackspace || byte == kDel) {
    Push(machine::CharKey(machine::kCharBackspace));
  } else if (byte == kTab) {
    Push(machine::CharKey(machine::kCharTab));
  }
  // Other control bytes (a Ctrl-C or Ctrl-D sent down a pipe) are no keys of the game's.
  after_cr_ = cr;
}

void TypedKeys::TakeLetters() {
  for (const TerminalInput& input : letters_.Take()) {
    if (input.kind == TerminalInput::Kind::kKey) Push(input.key);
  }
}

void TypedKeys::Push(machine::Key key) {
  keys_.push_back({key, false});
  line_has_keys_ = true;
}

}  // namespace frontend
