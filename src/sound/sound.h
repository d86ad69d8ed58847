// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Sound Blaster driver: the card from BLASTER, its DSP and mixer, the DMA set-up,
// and PlayWave, which streams a wave file to the card.
#include <cstdint>
#include <string_view>

namespace sound {

// Yes/no results of the driver, as the run time keeps them.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// The card, from the A and D fields of BLASTER; 0 until ParseBlaster sets them.
extern int16_t BasePort;
extern int16_t DmaChannel;

// Forgets the card and the sample buffer, as at the start of a run.
void ResetDriver();

// Reads BLASTER into the three outputs; a field that is absent leaves its output alone.
// Prints a message when BLASTER is not set. Returns kTrue when it was set.
int16_t ParseBlaster(int16_t& dma_channel, int16_t& base_port, int16_t& irq_number);

// kTrue when the DSP answers a reset with 0xAA.
int16_t ResetDsp();
// One byte to the DSP once it can take it.
void WriteDsp(int16_t value);
// The next byte from the DSP once one is waiting.
int16_t ReadDsp();
// Non-zero: speaker on; zero: speaker off.
void SetSpeaker(int16_t on);
// The DSP version as major.minor (3 and 2 give 3.2).
float DspVersion();

// Master volume, register 0x22: a non-zero flag reads the two levels, zero writes them.
void MasterVolume(int16_t& right, int16_t& left, int16_t flag);

// Arms the DMA channel for one block and starts the DSP on it; returns at once.
void StartPlayback(int32_t segment, int32_t offset, int32_t length, int32_t rate);

// Plays a wave file's 8-bit samples (from byte 44 on) at `rate`; returns while the
// last chunk still plays.
void PlayWave(std::string_view file, int32_t rate);
// Waits until the sound of the last PlayWave has played to its end (at once when it
// started nothing). Keys pressed meanwhile stay in the buffer.
void WaitUntilPlayed();

}  // namespace sound
