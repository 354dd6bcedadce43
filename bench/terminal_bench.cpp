// What the terminal backend writes when little of the screen changes: the bytes per frame, beside
// the UTF-8 bytes of the changed cells' glyphs, the least that writing them cell by cell takes
// (clearing to the end of a line can undercut it for runs of blanks). And the weather view of 999
// days scrolled by a line, its frames made by the view itself (the goal: at most 1.5 times the
// glyph bytes).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/dice.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/terminal.h"
#include "platform/video.h"
#include "settings/settings.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/screen.h"
#include "tui/color.h"
#include "weather/day_array.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"
#include "weather/ui/forecast_screen.h"
#include "weather/ui/weather_view.h"

namespace nimbo::platform {
namespace {

void Write(Cells& cells, int x, int y, std::string_view text, std::uint8_t attr) {
  for (const char c : text) {
    if (x > kColumns) break;
    cells[static_cast<std::size_t>((y - 1) * kColumns + x - 1)] = {c, attr};
    ++x;
  }
}

void Recolour(Cells& cells, int x, int y, int count, std::uint8_t attr) {
  for (int i = 0; i < count; ++i)
    cells[static_cast<std::size_t>((y - 1) * kColumns + x - 1 + i)].attr = attr;
}

// A screen as the weather view shows it: a double frame, day lines, the footer.
Cells WeatherScreen() {
  Cells cells;
  for (Cell& cell : cells) cell = {' ', 0x1E};
  Write(cells, 1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", 0x1E);
  for (int y = 2; y < 24; ++y) {
    Write(cells, 1, y, "\xBA", 0x1E);
    Write(cells, 80, y, "\xBA", 0x1E);
    Write(cells, 3, y,
          "Mo 12PRA  Wolkig, m\x84\xE1ig warm, leichter Wind aus S\x81"
          "d",
          0x1E);
  }
  Write(cells, 1, 24, "\xC8" + std::string(78, '\xCD') + "\xBC", 0x1E);
  Write(cells, 1, 25, " F1=Hilfe \xB3 Sommer, 30 Tage", 0xE0);
  return cells;
}

std::size_t GlyphBytes(const Cells& from, const Cells& to) {
  std::string glyphs;
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (!(from[i] == to[i])) glyphs += Cp437GlyphsToUtf8(std::string(1, to[i].ch));
  }
  return glyphs.size();
}

// Presents the two screens by turns and counts what reaches the terminal.
void PresentByTurns(benchmark::State& state, const Cells& first, const Cells& second) {
  testing::PseudoTerminal pty(kColumns, kRows);
  std::unique_ptr<Backend> terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  if (!terminal) {
    state.SkipWithError("no terminal");
    return;
  }
  terminal->Present({first, false, false, 1, 1});
  pty.ReadOutput();
  std::size_t bytes = 0;
  std::size_t frames = 0;
  for (auto _ : state) {
    const Cells& next = frames % 2 == 0 ? second : first;
    terminal->Present({next, false, false, 1, 1});
    bytes += pty.ReadOutput().size();
    ++frames;
  }
  RestoreTerminal();
  const double lower_bound =
      static_cast<double>(GlyphBytes(first, second) + GlyphBytes(second, first)) / 2.0;
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(frames));
  state.counters["glyph_bytes"] = benchmark::Counter(lower_bound);
}

// One day line gets new text.
void BM_OneLineOfTextChanges(benchmark::State& state) {
  const Cells first = WeatherScreen();
  Cells second = first;
  Write(second, 3, 12, "Di 13PRA  Regen, k\x81hl, st\x81rmischer Wind aus Nordwest     ", 0x1E);
  PresentByTurns(state, first, second);
}
BENCHMARK(BM_OneLineOfTextChanges);

// The highlight bar moves one line down: two lines change their colours only.
void BM_TheBarMovesALine(benchmark::State& state) {
  Cells first = WeatherScreen();
  Cells second = first;
  Recolour(first, 2, 12, 78, 0xE1);
  Recolour(second, 2, 13, 78, 0xE1);
  PresentByTurns(state, first, second);
}
BENCHMARK(BM_TheBarMovesALine);

// The footer shows a message in another colour.
void BM_TheFooterShowsAMessage(benchmark::State& state) {
  const Cells first = WeatherScreen();
  Cells second = first;
  Write(second, 1, 25, std::string(80, ' '), 0x4F);
  Write(second, 20, 25, "Die Datei ist schreibgesch\x81tzt.", 0x4F);
  PresentByTurns(state, first, second);
}
BENCHMARK(BM_TheFooterShowsAMessage);

// The frames the weather view of 999 days shows while the bar goes down past the page's end.
std::vector<Cells> WeatherViewFrames() {
  testing::HeadlessScreen screen;
  tui::TColor::Init(14, 1, false);
  weather::SetZeitAry(weather::TZeitAry::Init(999));
  base::Dice dice(1);
  weather::RollPeriod(*weather::ZeitAry(), {weather::kSommer, false, 1}, config::TheSettings(),
                      dice);
  weather::WetterStatus = 2;
  weather::RelabelWeatherEntry = [] { return true; };
  for (int i = 0; i < 30; ++i) screen.Keys({platform::kDown});
  screen.Keys({platform::kEsc});
  weather::WetterAnzeigen(false);
  weather::RelabelWeatherEntry = nullptr;
  const auto& frames = screen.backend().Frames();
  return {frames.begin(), frames.end()};
}

// A scroll moves the text of the view's lines, where the bar's step only recolours two.
bool Scrolled(const Cells& from, const Cells& to) {
  int rows = 0;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const auto i = static_cast<std::size_t>(y * kColumns + x);
      if (from[i].ch != to[i].ch) {
        ++rows;
        break;
      }
    }
  }
  return rows > 2;
}

void BM_WeatherViewScrollsALine(benchmark::State& state) {
  const std::vector<Cells> frames = WeatherViewFrames();
  testing::PseudoTerminal pty(kColumns, kRows);
  std::unique_ptr<Backend> terminal = OpenTerminalOn(pty.slave(), pty.slave(), "xterm-256color");
  if (!terminal || frames.size() < 3) {
    state.SkipWithError("no terminal or no frames");
    return;
  }
  std::size_t bytes = 0;
  std::size_t glyph_bytes = 0;
  std::size_t scrolls = 0;
  for (auto _ : state) {
    terminal->Present({frames.front(), false, false, 1, 1});
    pty.ReadOutput();
    for (std::size_t i = 1; i < frames.size(); ++i) {
      terminal->Present({frames[i], false, false, 1, 1});
      const std::size_t sent = pty.ReadOutput().size();
      if (!Scrolled(frames[i - 1], frames[i])) continue;
      bytes += sent;
      glyph_bytes += GlyphBytes(frames[i - 1], frames[i]);
      ++scrolls;
    }
  }
  RestoreTerminal();
  if (scrolls == 0) {
    state.SkipWithError("the view did not scroll");
    return;
  }
  state.counters["scrolls"] =
      static_cast<double>(scrolls) / static_cast<double>(state.iterations());
  state.counters["bytes_per_scroll"] = static_cast<double>(bytes) / static_cast<double>(scrolls);
  state.counters["glyph_bytes"] = static_cast<double>(glyph_bytes) / static_cast<double>(scrolls);
  state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(glyph_bytes);
  state.counters["goal"] = 1.5;
}
BENCHMARK(BM_WeatherViewScrollsALine)->Iterations(20);

}  // namespace
}  // namespace nimbo::platform
