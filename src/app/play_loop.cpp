// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/play_loop.h"

#include <cstdio>
#include <utility>

#include "app/fail.h"
#include "app/game_run.h"
#include "common/confirmations.h"
#include "common/program_end.h"
#include "dos/command_interpreter.h"
#include "dos/environment.h"
#include "frontend/common/shot_spotter.h"
#include "frontend/journal/journal_writer.h"
#include "frontend/journal/replayer.h"
#include "frontend/journal/saves.h"
#include "frontend/records/audio_record.h"
#include "frontend/records/recorder.h"
#include "platform/console_state.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "programs/programs.h"
#include "shell/shell.h"

namespace app {

using namespace frontend;

namespace {

struct Outcome {
  int status = exit_status::kNormal;
  std::optional<Playback> next;  // play the game again on this journal
};

dos::Environment EnvironmentOf(const JournalHeader& header) {
  dos::Environment environment;
  for (const auto& [name, value] : header.environment) environment.Set(name, value);
  return environment;
}

// One run of the game from its start, on a fresh machine: playing `playback` back first,
// when there is one.
Outcome PlayOnce(const Program& p, const std::optional<Playback>& playback, bool first_run) {
  const Options& options = p.options;
  Outcome outcome;
  machine::HandOverClock clock(p.real_clock);
  clock.time_of_day_at_start = playback ? playback->journal.header.time_of_day_at_start
                                        : options.time_of_day_micros.value_or(machine::HostTimeOfDay());
  // A replay runs on the virtual clock; the real one takes over where it ends.
  if (!p.virtual_clock && !playback) clock.GoReal();

  Recorder recorder(clock);
  std::string why;
  auto cannot_write = [&]() {
    p.front_end.Stop();
    outcome.status = Fail(why, exit_status::kRuntimeError);
    return outcome;
  };
  if (options.transcript && !recorder.OpenTranscript(*options.transcript, why)) return cannot_write();
  if (options.screens && !recorder.OpenScreens(*options.screens, why)) return cannot_write();
  if (options.trace_ports && !recorder.OpenTracePorts(*options.trace_ports, why)) return cannot_write();
  if (options.screenshots && !recorder.SetScreenshotFolder(*options.screenshots, why)) return cannot_write();

  // The records, and a front end that listens too (the plain one tells the lines).
  EventFanOut events;
  events.Add(recorder);
  if (EventSink* listener = p.front_end.Listener()) events.Add(*listener);
  // Every layer reports through the spotter, which tells them the pictures worth a shot.
  ShotSpotter reports(events);

  machine::Machine pc(clock, reports);
  recorder.SetMachine(&pc);
  std::unique_ptr<AudioRecord> wav;
  if (options.audio.starts_with("wav:")) {
    wav = OpenAudioRecord(options.audio.substr(4));
    if (!wav || !wav->Ok()) {
      why = wav ? wav->Error() : "cannot write " + options.audio.substr(4) + ": this build writes no sound files";
      return cannot_write();
    }
    pc.blaster.SetAudioSink(wav.get());
  }

  // The replayed run reads the journal's environment.
  dos::Environment environment = playback ? EnvironmentOf(playback->journal.header) : dos::Environment::FromHost();
  dos::CommandInterpreter interpreter(p.drive, platform::TheConsoleOutput(), reports);
  programs::RegisterAll(interpreter);

  JournalHeader header;
  header.version = p.program.version;
  header.data = p.program.data;
  header.language = p.program.language;
  header.time_of_day_at_start = clock.time_of_day_at_start;
  header.real_clock = !p.virtual_clock;
  // Only what the program reads: the rest of the environment may hold secrets.
  header.environment.emplace_back("BLASTER", environment.Get("BLASTER").value_or(""));
  JournalWriter writer(header);
  writer.SetRecord(p.record);
  if (p.current_game) {
    // Told once; the writer goes on trying at the later keys.
    writer.AddCurrentGame(*p.current_game, std::string(kCurrentGame),
                          [&](const std::string&) { p.session.SayOnce(texts::Confirm(texts::Confirmation::kCannotKeepNow)); });
  }
  // Whatever of the records could not be written, said once at the end of the program.
  auto note_failures = [&] {
    for (const std::string& e : writer.Errors()) p.session.Tell(e);
    for (const std::string& e : recorder.Errors()) p.session.RecordFailed(e);
    if (wav && !wav->Error().empty()) p.session.RecordFailed(wav->Error());
    if (p.record && p.record->Failed()) p.session.RecordFailed(p.record->Error());
  };
  p.session.SetWriter(&writer);
  pc.SetInputTap(&writer);
  pc.SetHost(p.front_end);
  platform::Attach({&pc, &p.drive, &environment, &interpreter});
  if (first_run) programs::ReportMissingShippedFiles(p.shipped_from);
  p.front_end.Attach(pc);

  std::optional<Replayer> replayer;
  if (playback) {
    // A player does not hear the replay: its sound would all come at once.
    const bool goes_real = !p.virtual_clock;
    machine::AudioSink* sound = pc.blaster.Sink();
    if (goes_real) pc.blaster.SetAudioSink(nullptr);
    p.front_end.PlayingBack(pc, true);
    if (!playback->message.empty()) p.session.Tell(playback->message);
    replayer.emplace(playback->journal, writer, [&, goes_real, sound](machine::Machine& m) {
      if (goes_real) {
        clock.GoReal();
        m.blaster.SetAudioSink(sound);
      }
      // The confirmation comes before the screen the playback reached is told again.
      if (!playback->notice.empty()) p.session.Say(playback->notice);
      p.front_end.PlayingBack(m, false);
      m.SetHost(p.front_end);
      m.SetInputTap(&writer);
      writer.GoLive();
    });
    replayer->WhileBusy([&](machine::Machine& m) { p.front_end.BusyPlayingBack(m); });
    replayer->Begin(pc);
  } else {
    writer.GoLive();
  }

  GameEnd end = RunGame();
  outcome.status = end.status;
  if (end.restart) {
    recorder.Close();
    if (wav) wav->Close(pc.clock.Now());
    note_failures();
    // The next run starts from a clean folder and a game as the program starts it.
    outcome.next = std::move(end.restart);
    p.session.SetWriter(nullptr);
    platform::Detach();
    shell::ResetGame();
    platform::ResetRunState();
    machine::HoldSignals(false);
    return outcome;
  }
  writer.Finish(pc, end.status, end.by_the_game);
  FinishRun(end, recorder, p.front_end, pc);
  if (wav) wav->Close(pc.clock.Now());
  note_failures();
  wav.reset();
  p.session.SetWriter(nullptr);
  platform::Detach();
  return outcome;
}

}  // namespace

int PlayGame(const Program& program, std::optional<Playback> playback) {
  for (bool first_run = true;; first_run = false) {
    Outcome outcome = PlayOnce(program, playback, first_run);
    if (outcome.next) {
      playback = std::move(outcome.next);
      continue;
    }
    // A record the user asked for that is not whole is no normal end.
    const bool ended_well = outcome.status == exit_status::kNormal || outcome.status == exit_status::kKeysUsedUp;
    if (program.session.RecordsFailed() && ended_well) return exit_status::kRuntimeError;
    return outcome.status;
  }
}

}  // namespace app
