// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run-time services the game calls, as it called the console run time, the BIOS
// and DOS. Thin: each call lands on the emulated machine or the DOS layer.
// Texts are UTF-8 here; the console turns them into code page 437 when it prints.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A table's text, marked for the catalog (po/); Tr translates it where it is shown.
#ifndef N_
#define N_(finnish) finnish
#define NC_(context, finnish) finnish
#endif

namespace platform {

// --- Texts in the player's language ---
// The game's texts are the Finnish ones it prints. In another language each is looked up
// in that language's catalog where it is shown, before any width, padding or box is
// reckoned from it; a text the catalog lacks (a name, the game's own English) stays.
std::string Tr(std::string_view finnish);
// The same text said in two places that need two translations: `context` tells them apart.
std::string Tr(std::string_view context, std::string_view finnish);

// --- Console (the 80x25 text screen; rows and columns count from 1) ---
void Cls();
void Locate(int row, int col);
void Color(int foreground);
void Color(int foreground, int background);
void Print(std::string_view text);          // with a line break
void PrintNoBreak(std::string_view text);   // the cursor stays after the text
void PrintZone(std::string_view text);      // then on to the next 14-column print zone
// A whole number as the console prints it: sign position, digits, one blank (" 100 ", "-20 ").
std::string FormatNumber(long value);
int CursorRow();
int CursorCol();

// --- Keyboard ---
// The key waiting, without waiting: "" when none, one character (code page 437), or two
// characters "\0" + scan code for a key without a character of its own.
std::string InKey();
// The same, waiting for a key. `takes`: the keys the caller takes (one key's text each);
// it drops every other, and the front ends that tell the game in words say so. Empty: any key.
std::string WaitKey(std::initializer_list<std::string_view> takes = {});
// Waits `seconds` whole seconds (0: until a key); a key pressed meanwhile ends it and
// stays in the buffer. Keys typed before it do not end it.
void Pause(int seconds);
// Prints the prompt, reads a line with echo and returns its one item (UTF-8).
std::string ReadLine(std::string_view prompt);
// The key just read by WaitKey is dropped: it changed nothing, and the next thing is
// another WaitKey. A run of such keys costs the journal a line, however many there are.
void DropKey();

// --- Ports ---
uint8_t In(uint16_t port);
void Out(uint16_t port, uint8_t value);

// --- Video ---
enum class ScreenMode { kText, kVga256, kVga16 };
void Screen(ScreenMode mode);
ScreenMode CurrentScreenMode();
// INT 10h AX=1000h: one attribute palette register.
void BiosSetPaletteRegister(int reg, int value);
// INT 10h AX=1010h: one DAC register, components 0..63.
void BiosSetDacRegister(int reg, int red, int green, int blue);
// The 64,000-byte frame buffer of mode 13h, for programs that draw.
std::span<uint8_t> FrameBuffer();
// Tells the front end that the program drew into the frame buffer.
void FrameBufferChanged();

// --- Memory ---
struct FarPointer {
  uint16_t segment = 0;
  uint16_t offset = 0;
};
// A block of conventional memory that never crosses a 64 KiB page (a DMA buffer).
FarPointer AllocateDosMemory(uint32_t bytes);
std::span<uint8_t> Memory(FarPointer where, uint32_t bytes);
// Loads a memory image (7-byte header: marker, segment, offset, length) into video
// memory. A destination outside the frame buffer, a missing or short file: RuntimeError.
void LoadMemoryImage(std::string_view file);

// --- Files of the current directory ---
// Sequential text input of numbers, as INPUT # reads them.
class TextInput {
 public:
  virtual ~TextInput() = default;
  // The next number; "Input past end of file" when there is none.
  virtual long ReadNumber() = 0;
};
// Opens for reading; "File not found" when missing.
std::unique_ptr<TextInput> OpenTextInput(std::string_view file);

class BinaryInput {
 public:
  virtual ~BinaryInput() = default;
  virtual uint64_t Length() const = 0;
  // Reads up to out.size() bytes from `offset`; returns how many it got.
  virtual size_t Read(uint64_t offset, std::span<uint8_t> out) = 0;
};
// Opens for reading only; nullptr when the file is missing (nothing is created).
std::unique_ptr<BinaryInput> OpenBinaryInput(std::string_view file);

bool FileExists(std::string_view file);
std::vector<std::string> ListFiles();
// Creates a new file; false when the name is not a plain file name or the file exists.
bool CreateNewFile(std::string_view file, std::string_view bytes);
// A name DOS accepts for a file of the current directory (no path, drive or "..").
bool IsPlainFileName(std::string_view file);

// --- What the unpacker brought (platform/unpacking.h is its side) ---
// What this run unpacked, in order, for the clean-up to delete; and the end of the
// folder's record of it once the clean-up is done.
std::vector<std::string> UnpackedFiles();
void ForgetUnpackedFiles();

// --- Environment ---
std::optional<std::string> GetEnv(std::string_view name);

// --- Clock and random numbers ---
// Seconds since midnight, at the clock's full resolution.
double Timer();
// A plain wait; keys typed meanwhile stay in the buffer.
void Sleep(double seconds);
// The animation player's frame wait: `seconds` of machine time, scripted keys offered
// while the buffer is empty. Returns true when a key is waiting.
bool WaitFrame(double seconds);
// Takes the first key equal to `key` out of the buffer, wherever it stands; the others stay.
bool TakeKey(std::string_view key);
// Machine time in seconds since the start of the run.
double MachineTime();
// PC-speaker music string; only rests and tempo/length commands are heard (as waits).
void PlayMusic(std::string_view music);
// Mixes the time of day with a count of reseeds into the generator's state.
void Randomize();
// A fraction from 0 up to but not including 1.
double Rnd();

// --- Command interpreter ---
void Shell(std::string_view command_line);

// --- Program end ---
[[noreturn]] void EndProgram(int status);
[[noreturn]] void RuntimeError(std::string message);
// Lets a pending signal end the program now, as DOS looked for Ctrl-Break at its calls;
// for programs that work long without waiting or touching a port.
void CheckBreak();
// What went wrong beyond what the screen says (a damaged archive, a full disk), for
// standard error once the run is over and the terminal is given back: with a run-time
// error's message, as what is known of why.
void ReportProblem(std::string text);
std::vector<std::string> ReportedProblems();
// A file that could not be read or written for the host's reasons (a disk that failed or is
// full): told at the end of every run, also one the game played through without it.
void ReportFailure(std::string text);
std::vector<std::string> ReportedFailures();
// The game's clean-up, run on every way out that is not the game's own (a run-time
// error, a signal, the scripted keys used up). Must be safe to run twice.
void SetEmergencyCleanup(void (*cleanup)());
void RunEmergencyCleanup();

}  // namespace platform
