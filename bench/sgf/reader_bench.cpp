// The game reader on hostile files up to the size limit: time per read and
// the process's peak resident memory while it reads (the file's text
// included), measured in a child process of its own so shapes do not mix.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "sgf/file_io.h"
#include "sgf/reader.h"

namespace {

using korvo::sgf::kMaxFileBytes;

constexpr size_t kKiB = 1024;
constexpr size_t kMiB = kKiB * kKiB;

// `unit` repeated between head and tail until the text reaches `bytes`.
std::string filled(const std::string& head, const std::string& unit, const std::string& tail, size_t bytes) {
  std::string text = head;
  text.reserve(bytes);
  while (text.size() + unit.size() + tail.size() <= bytes) text += unit;
  return text + tail;
}

// Distinct capital names ("AAAA", "AAAB", ...) each with a value.
std::string names(size_t count) {
  std::string text = "(;FF[4]GM[1]SZ[19];B[pd]";
  for (size_t i = 0; i < count; ++i) {
    std::string name;
    for (size_t n = i, k = 0; k < 5; ++k, n /= 26) name += static_cast<char>('A' + n % 26);
    text += name + "[x]";
  }
  return text + ")";
}

struct Shape {
  const char* name;
  std::string (*make)();
};

const Shape kShapes[] = {
    {"repeated_AB_ranges_52/100KiB",
     [] { return filled("(;FF[4]GM[1]SZ[52];B[pd]", "AB[aa:ZZ]", ")", 100 * kKiB); }},
    {"TB_ranges_52/1MiB", [] { return filled("(;FF[4]GM[1]SZ[52];B[pd]TB", "[aa:ZZ]", ")", kMiB); }},
    {"setup_ranges_19_one_node/1MiB",
     [] { return filled("(;FF[4]GM[1]SZ[19];B[pd]", "AB[aa:ss]AW[ab:sr]AE[cc:qq]", ")", kMiB); }},
    {"setup_ranges_19_node_each/1MiB", [] { return filled("(;FF[4]GM[1]SZ[19]", ";AB[aa:ss]", ")", kMiB); }},
    {"property_names/100000", [] { return names(100000); }},
    {"property_names/1000000", [] { return names(1000000); }},
    {"passes/16MiB", [] { return filled("(;FF[4]GM[1]SZ[19]", ";B[]", ")", kMaxFileBytes); }},
    {"kept_values/16MiB", [] { return filled("(;FF[4]GM[1]SZ[19];B[pd]C", "[a]", ")", kMaxFileBytes); }},
    {"one_comment/16MiB", [] { return filled("(;FF[4]GM[1]SZ[19];B[pd]C[", "x", "])", kMaxFileBytes); }},
    {"empty_nodes/16MiB", [] { return filled("(;FF[4]GM[1]SZ[19]", ";", ")", kMaxFileBytes); }},
    {"one_letter_properties/16MiB",
     [] { return filled("(;FF[4]GM[1]SZ[19];B[pd]", "C[]", ")", kMaxFileBytes); }},
    {"deep_variations/16MiB", [] { return filled("(;FF[4]GM[1]SZ[19]", "(;C[]", "", kMaxFileBytes); }},
};

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return -1;
}

// In a child: the peak resident memory of one read, from the text in
// memory to the record made (kB), or -1.
long peakKbOfOneRead(const Shape& shape) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    const std::string text = shape.make();
    // Making the text left freed blocks behind; the peak is reset to the
    // text alone.
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const korvo::sgf::ReadResult r = korvo::sgf::readGame(text);
    benchmark::DoNotOptimize(r);
    const long peak = statusKb("VmHWM:");
    const ssize_t written = ::write(out[1], &peak, sizeof peak);
    ::_exit(written == sizeof peak ? 0 : 1);
  }
  ::close(out[1]);
  long peak = -1;
  if (child < 0 || ::read(out[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  ::close(out[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return peak;
}

void ReadHostileFile(benchmark::State& state, const Shape& shape) {
  // Before this process holds a text the child would count as its own.
  const long peakKb = peakKbOfOneRead(shape);
  const std::string text = shape.make();
  bool ok = false;
  size_t steps = 0;
  for (auto _ : state) {
    const korvo::sgf::ReadResult r = korvo::sgf::readGame(text);
    ok = r.ok();
    steps = r.record ? r.record->steps.size() : 0;
    benchmark::DoNotOptimize(r);
  }
  state.counters["file_kb"] = static_cast<double>(text.size() / kKiB);
  state.counters["read_whole"] = ok ? 1 : 0;
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["peak_rss_kb"] = static_cast<double>(peakKb);
}

const bool kRegistered = [] {
  for (const Shape& shape : kShapes)
    benchmark::RegisterBenchmark((std::string("ReadHostileFile/") + shape.name).c_str(),
                                 [&shape](benchmark::State& s) { ReadHostileFile(s, shape); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return true;
}();

}  // namespace
