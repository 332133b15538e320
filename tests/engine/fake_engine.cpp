// A scripted GTP engine for the tests. It answers every command with an
// empty success, except as its options say:
//   --moves D4,pass,resign   genmove answers, in order (then pass)
//   --white-moves D4,pass    answers to genmove white, when given
//   --fail-on NAME           "? scripted failure" to commands named NAME
//   --die-on NAME            exits without a reply on NAME
//   --silent-on NAME         never answers NAME (and ends after 30 s)
//   --garbage-on NAME        answers NAME with "= ~~~"
//   --knows NAME             answers "known_command NAME" with true
//   --wrong-id               echoes every id plus one
//   --stubborn               ignores quit, the end of its input and SIGTERM
//   --log FILE               appends "pid N", then every command line, to FILE
//   --helpers                starts two helpers that sleep (and ignore SIGTERM):
//                            one in its process group, one in a new session;
//                            each is logged as "helper N"
//   --stderr TEXT            writes TEXT to standard error at the start
//   --stderr-bytes N         writes a line of 5000 bytes, then lines of escape
//                            sequences to N bytes, to standard error at the start
//   --analyze kata|lz        lists that analysis command and answers it: a line
//                            each interval, until the next input line, of
//                            "info move A1 visits V winrate W scoreLead M
//                            order 0 pv A1 B1" (lz: winrate of 10000, no lead;
//                            kata: then "ownership" and 0.5 for every point),
//                            M the moves on the board as told, V 10 a line
//                            more each time; nothing more with --mute-analysis
//   --best V                 the analysis names V (and after it B1) instead of A1
//   --size N                 the board side for the ownership (9 unless told)
//   --lists A,B              list_commands names A and B too
// Occurrences count: "--fail-on genmove:2" fails only the second genmove.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kLongestSilence = std::chrono::seconds(30);

struct Trigger {
  std::string name;
  int occurrence = 0;  // 0: every time
};

Trigger readTrigger(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return {text, 0};
  return {text.substr(0, colon), std::atoi(text.c_str() + colon + 1)};
}

// Standard input read by hand, so a live analysis can wait for a line with
// a time-out.
class Input {
 public:
  enum class Got { Line, TimedOut, Ended };
  Got next(std::string& line, int timeoutMs) {
    for (;;) {
      const size_t lf = m_buffer.find('\n');
      if (lf != std::string::npos) {
        line = m_buffer.substr(0, lf);
        m_buffer.erase(0, lf + 1);
        return Got::Line;
      }
      pollfd p{0, POLLIN, 0};
      const int ready = poll(&p, 1, timeoutMs);
      if (ready == 0) return Got::TimedOut;
      char bytes[4096];
      const ssize_t n = ready < 0 ? -1 : read(0, bytes, sizeof bytes);
      if (n <= 0) return Got::Ended;
      m_buffer.append(bytes, static_cast<size_t>(n));
    }
  }

 private:
  std::string m_buffer;
};

bool fires(const std::vector<Trigger>& triggers, const std::string& name, int count) {
  for (const Trigger& t : triggers)
    if (t.name == name && (t.occurrence == 0 || t.occurrence == count)) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> moves;
  std::vector<std::string> whiteMoves;
  std::vector<Trigger> failOn, dieOn, silentOn, garbageOn;
  std::vector<std::string> known;
  bool wrongId = false;
  bool stubborn = false;
  bool helpers = false;
  std::string errorText;
  long errorBytes = 0;
  std::string logPath;
  std::string analyze;
  bool muteAnalysis = false;
  std::string best = "A1";
  int size = 9;
  std::string listed;  // more commands list_commands names, one a line
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const std::string value = i + 1 < argc ? argv[i + 1] : "";
    if (option == "--moves" || option == "--white-moves") {
      std::stringstream list(value);
      for (std::string m; std::getline(list, m, ',');)
        (option == "--moves" ? moves : whiteMoves).push_back(m);
      ++i;
    } else if (option == "--fail-on") {
      failOn.push_back(readTrigger(value)), ++i;
    } else if (option == "--die-on") {
      dieOn.push_back(readTrigger(value)), ++i;
    } else if (option == "--silent-on") {
      silentOn.push_back(readTrigger(value)), ++i;
    } else if (option == "--garbage-on") {
      garbageOn.push_back(readTrigger(value)), ++i;
    } else if (option == "--knows") {
      known.push_back(value), ++i;
    } else if (option == "--log") {
      logPath = value, ++i;
    } else if (option == "--wrong-id") {
      wrongId = true;
    } else if (option == "--analyze") {
      analyze = value, ++i;
    } else if (option == "--mute-analysis") {
      muteAnalysis = true;
    } else if (option == "--best") {
      best = value, ++i;
    } else if (option == "--size") {
      size = std::atoi(value.c_str()), ++i;
    } else if (option == "--stubborn") {
      stubborn = true;
    } else if (option == "--helpers") {
      helpers = true;
    } else if (option == "--stderr") {
      errorText = value, ++i;
    } else if (option == "--lists") {
      listed = value, ++i;
      for (char& c : listed)
        if (c == ',') c = '\n';
    } else if (option == "--stderr-bytes") {
      errorBytes = std::atol(value.c_str()), ++i;
    }
  }
  if (stubborn) signal(SIGTERM, SIG_IGN);
  const auto log = [&](const std::string& text) {
    if (logPath.empty()) return;
    if (FILE* file = std::fopen(logPath.c_str(), "a")) {
      std::fprintf(file, "%s\n", text.c_str());
      std::fclose(file);
    }
  };
  log("pid " + std::to_string(getpid()));
  if (helpers) {
    for (const bool newSession : {false, true}) {
      const pid_t helper = fork();
      if (helper == 0) {
        if (newSession) setsid();
        signal(SIGTERM, SIG_IGN);
        std::this_thread::sleep_for(kLongestSilence);
        _exit(0);
      }
      if (helper > 0) log("helper " + std::to_string(helper));
    }
  }
  if (!errorText.empty()) std::cerr << errorText << std::flush;
  if (errorBytes > 0) std::cerr << std::string(5000, 'l') << "\n";
  const std::string escapes = "\x1b[31m\x1b]0;title\x07" + std::string(84, 'e') + "\n";
  for (long written = 5001; written < errorBytes; written += static_cast<long>(escapes.size()))
    std::cerr << escapes;
  std::cerr << std::flush;
  std::map<std::string, int> seen;
  size_t nextMove = 0;
  size_t nextWhiteMove = 0;
  Input input;
  int onBoard = 0;  // moves told, less those taken back
  int linesWritten = 0;
  std::string line;
  bool pending = false;  // `line` holds the input that ended an analysis
  for (;;) {
    if (!pending && input.next(line, -1) != Input::Got::Line) {
      if (!stubborn) return 0;
      std::this_thread::sleep_for(kLongestSilence);
      return 0;
    }
    pending = false;
    log(line);
    std::istringstream words(line);
    std::string first;
    words >> first;
    std::string id;
    std::string name = first;
    if (!first.empty() && first.find_first_not_of("0123456789") == std::string::npos) {
      id = first;
      words >> name;
    }
    if (wrongId && !id.empty()) id = std::to_string(std::atoi(id.c_str()) + 1);
    const int count = ++seen[name];
    if (fires(dieOn, name, count)) return 3;
    if (fires(silentOn, name, count)) {
      std::this_thread::sleep_for(kLongestSilence);
      return 0;
    }
    std::string reply = "= ";
    if (fires(failOn, name, count)) {
      reply = "? scripted failure";
    } else if (fires(garbageOn, name, count)) {
      reply = "= ~~~";
    } else if (name == "genmove" && !whiteMoves.empty() && line.find("white") != std::string::npos) {
      reply += nextWhiteMove < whiteMoves.size() ? whiteMoves[nextWhiteMove++] : "pass";
    } else if (name == "genmove") {
      reply += nextMove < moves.size() ? moves[nextMove++] : "pass";
    } else if (name == "known_command") {
      std::string asked;
      words >> asked;
      reply += std::find(known.begin(), known.end(), asked) != known.end() ? "true" : "false";
    } else if (name == "protocol_version") {
      reply += "2";
    } else if (name == "name") {
      reply += "Fake";
    } else if (name == "list_commands") {
      reply += "play\ngenmove\nundo\nlist_commands";
      if (!analyze.empty()) reply += "\n" + analyze + "-analyze";
      if (!listed.empty()) reply += "\n" + listed;
    } else if (name == "play") {
      ++onBoard;
    } else if (name == "undo") {
      --onBoard;
    } else if (name == "clear_board" || name == "boardsize") {
      onBoard = 0;
    } else if (!analyze.empty() && name == analyze + "-analyze") {
      std::string colour;
      int interval = 100;
      words >> colour >> interval;
      std::cout << "=" << id << "\n" << std::flush;
      for (;;) {
        const Input::Got got = input.next(line, std::max(1, interval) * 10);
        if (got == Input::Got::Ended) return 0;
        if (got == Input::Got::Line) break;
        if (muteAnalysis) continue;
        ++linesWritten;
        std::string info = "info move " + best + " visits " + std::to_string(10 * linesWritten) + " winrate ";
        if (analyze == "lz") {
          info += "6000";
        } else {
          info += "0.6 scoreLead " + std::to_string(onBoard);
        }
        info += " order 0 pv " + best + " B1";
        if (analyze == "kata") {
          info += " ownership";
          for (int i = 0; i < size * size; ++i) info += " 0.5";
        }
        std::cout << info << "\n" << std::flush;
      }
      std::cout << "\n" << std::flush;
      // A command that stopped it is answered next.
      pending = !line.empty();
      continue;
    }
    reply.insert(1, id);
    std::cout << reply << "\n\n" << std::flush;
    if (name == "quit" && !stubborn) return 0;
  }
}
