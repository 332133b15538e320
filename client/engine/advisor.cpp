/*
 * Runs one engine on its own thread and feeds it from a job queue that the window thread fills.
 * Each change of the game raises m_told and queues a command; analyses are queued with the m_told
 * they were asked at, so they run after the commands that build their position. A live analysis
 * publishes its lines under the mutex until another job arrives, while a budgeted one files a
 * single result under its ticket. begin() comes first, and the first failure ends the engine's
 * loop until begin() is called again.
 */
#include "client/engine/advisor.h"

#include "client/engine/analysis_probe.h"
#include "client/engine/gtp_words.h"
#include "gtp/vertex.h"

namespace korvo::engine {

namespace {

// Lines of a live analysis come this often (centiseconds), and those of
// an analysis with a budget more often, to stop it close to the budget.
constexpr int kLiveInterval = 25;
// At 10 centiseconds a line comes about every 0.1 s, so a visit budget is overshot by roughly what
// the engine searches in that time.
constexpr int kBudgetInterval = 10;
// A live analysis looks at the queue this often while it waits for a line.
constexpr std::chrono::milliseconds kQueueLook{50};
// A thread cut short kills its engine after this.
constexpr std::chrono::milliseconds kStopGrace{250};

// Sums over the candidate moves of one line: moves with 300 and 120 visits count as 420 against
// the budget.
int visitsOf(const gtp::Analysis& a) {
  int total = 0;
  for (const gtp::AnalysisMove& m : a.moves) total += m.visits;
  return total;
}

}  // namespace

Advisor::~Advisor() { join(); }

void Advisor::begin(std::string name, std::vector<std::string> argv, int boardSize, double komi,
                    std::chrono::milliseconds limit) {
  // The old thread must be gone before the fields below change, since it reads m_limit and
  // m_boardSize without the mutex.
  join();
  m_name = std::move(name);
  m_boardSize = boardSize;
  m_limit = limit;
  m_reason = {};
  // Positions count from 1, so the 0 in m_latestPosition matches none and takeNewer() returns
  // nothing before the first line. m_nextTicket is not reset, which keeps tickets unique across
  // engines.
  m_told = 1;
  m_livePlayer = 0;
  m_livePosition = 0;
  {
    std::lock_guard lock(m_mutex);
    m_jobs.clear();
    m_ending = false;
    m_stopLive = false;
    m_finished = false;
    m_failed = false;
    m_failure = {};
    m_latestPosition = 0;
    m_latestCount = 0;
    m_latest = {};
    m_results.clear();
    // The board is set up through the same queue, ahead of whatever the caller tells next; a
    // refusal here fails the advisor like a refused move.
    for (std::string command :
         {"boardsize " + std::to_string(boardSize), std::string("clear_board"), "komi " + komiText(komi)})
      m_jobs.push_back({Job::Kind::Command, std::move(command), 0, m_told, {}, 0});
  }
  m_active = true;
  m_thread = std::thread(&Advisor::run, this, std::move(argv));
}

void Advisor::enqueue(Job job) {
  if (!m_active) return;
  std::lock_guard lock(m_mutex);
  m_jobs.push_back(std::move(job));
  m_changed.notify_all();
}

// The count rises even while no engine is active; enqueue() then drops the command.
void Advisor::tell(std::string command) {
  ++m_told;
  enqueue({Job::Kind::Command, std::move(command), 0, m_told, {}, 0});
}

void Advisor::play(int player, const EngineMove& move) {
  tell("play " + colourWord(player) + " " + vertexOf(move, m_boardSize));
}

void Advisor::undo() { tell("undo"); }

void Advisor::clearBoard() { tell("clear_board"); }

// A repeat is recognised by player and position together. After a move m_told has grown, say from
// 4 to 5, so the same player is queued again and the older search gives way.
void Advisor::analyse(int player) {
  if (!m_active || (m_livePlayer == player && m_livePosition == m_told)) return;
  m_livePlayer = player;
  m_livePosition = m_told;
  enqueue({Job::Kind::Live, {}, player, m_told, {}, 0});
}

void Advisor::stopAnalysis() {
  // Player codes start at 1, so 0 lets the next analyse() through even for an unchanged position.
  m_livePlayer = 0;
  if (!m_active) return;
  std::lock_guard lock(m_mutex);
  // Live jobs still queued are dropped here and the flag ends one already running; commands and
  // budgeted analyses stay queued.
  std::erase_if(m_jobs, [](const Job& j) { return j.kind == Job::Kind::Live; });
  m_stopLive = true;
}

bool Advisor::takeNewer(uint64_t& seen, gtp::Analysis& out) {
  std::lock_guard lock(m_mutex);
  // The second test hides lines of a search that has not yet noticed a move: with m_told at 5, an
  // analysis of position 4 is held back although its count is new.
  if (m_latestCount <= seen || m_latestPosition != m_told) return false;
  seen = m_latestCount;
  out = m_latest;
  return true;
}

uint64_t Advisor::analyseFor(int player, AnalysisBudget budget) {
  const uint64_t ticket = m_nextTicket++;
  // The live analysis ends with this one; it is asked again when wanted.
  m_livePlayer = 0;
  enqueue({Job::Kind::Budget, {}, player, m_told, budget, ticket});
  return ticket;
}

std::optional<gtp::Analysis> Advisor::result(uint64_t ticket) {
  std::lock_guard lock(m_mutex);
  const auto found = m_results.find(ticket);
  if (found == m_results.end()) return std::nullopt;
  // A result is handed over once; asking again for the same ticket finds nothing.
  gtp::Analysis a = std::move(found->second);
  m_results.erase(found);
  return a;
}

Advisor::Event Advisor::poll() {
  if (!m_active) return Event::None;
  std::lock_guard lock(m_mutex);
  if (!m_failed) return Event::None;
  // Clearing m_active makes the failure reported once and stops further jobs from being queued.
  // The reason is copied so that reason() can be read without the mutex.
  m_active = false;
  m_reason = m_failure;
  return Event::Failed;
}

void Advisor::end() {
  m_active = false;
  if (!m_thread.joinable()) return;
  std::lock_guard lock(m_mutex);
  // Jobs still queued are not run, because the loop tests m_ending before it takes the next one. A
  // running analysis notices at its next look, but a command in progress first gets its reply or
  // runs into its limit.
  m_ending = true;
  m_changed.notify_all();
}

void Advisor::join() {
  end();
  if (!m_thread.joinable()) return;
  m_thread.join();
}

void Advisor::fail(Reason reason) {
  std::lock_guard lock(m_mutex);
  // The first reason is kept, as later errors tend to follow from it.
  if (m_failed) return;
  m_failed = true;
  m_failure = std::move(reason);
}

// Any queued job ends a live analysis, even a plain command, since the engine's input is needed
// for it.
bool Advisor::jobWaiting() {
  std::lock_guard lock(m_mutex);
  return m_ending || m_stopLive || !m_jobs.empty();
}

std::string Advisor::analysisCommand(int player, int interval) const {
  if (m_format == gtp::AnalysisFormat::Lz)
    return "lz-analyze " + colourWord(player) + " " + std::to_string(interval);
  return "kata-analyze " + colourWord(player) + " " + std::to_string(interval) + " ownership true";
}

void Advisor::run(std::vector<std::string> argv) {
  Reason reason;
  bool healthy = m_session.start(argv, reason);
  if (!healthy) fail(Reason{"não arrancou: ", "did not start: "} + reason);
  // Asked before any job is taken, because both the analysis command and the parsing of its lines
  // depend on m_format.
  if (healthy) {
    // The analysis command it lists decides the form of its lines.
    const GtpReply list = m_session.command("list_commands", m_limit);
    if (list.ok() && listsCommand(list.text, "kata-analyze")) {
      m_format = gtp::AnalysisFormat::Kata;
    } else if (list.ok() && listsCommand(list.text, "lz-analyze")) {
      m_format = gtp::AnalysisFormat::Lz;
    } else if (list.ok() || list.status == GtpReply::Status::Failure) {
      fail({"não analisa posições", "does not analyse positions"});
      healthy = false;
    } else {
      fail(list.status == GtpReply::Status::Silent
               ? Reason{"sem resposta a ", "no answer to "} + quoted("list_commands")
               : Reason{"o programa terminou", "the program ended"});
      healthy = false;
    }
  }
  while (healthy) {
    Job job;
    {
      std::unique_lock lock(m_mutex);
      m_changed.wait(lock, [&] { return m_ending || !m_jobs.empty(); });
      if (m_ending) break;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
      // A Live job found here was asked after the last stop, which erased the earlier ones, so an
      // old stop must not end it. Clearing the flag under the same lock as the pop means a later
      // stop is not lost.
      if (job.kind == Job::Kind::Live) m_stopLive = false;
    }
    // Runs without the mutex, so the window thread can go on queuing while the engine works.
    healthy = perform(job);
  }
  // Quitting politely needs an engine that still answers; after a failure it is only given the
  // short grace.
  if (healthy)
    m_session.quit(kQuitLimit);
  else
    m_session.stop(kStopGrace);
  std::lock_guard lock(m_mutex);
  m_finished = true;
  m_changed.notify_all();
}

// Any reply but success ends the engine: after a refused move its board would differ from the
// game, and later analyses would be of another position.
bool Advisor::perform(const Job& job) {
  if (job.kind != Job::Kind::Command) return analyseOnThread(job);
  const GtpReply reply = m_session.command(job.command, m_limit);
  using Status = GtpReply::Status;
  switch (reply.status) {
    case Status::Success: return true;
    case Status::Failure: fail(refusalOf(reply.text, job.command)); return false;
    case Status::Unreadable: fail(reply.problem + Reason{" a ", " to "} + quoted(job.command)); return false;
    case Status::Silent: fail(Reason{"sem resposta a ", "no answer to "} + quoted(job.command)); return false;
    default: fail({"o programa terminou", "the program ended"}); return false;
  }
}

bool Advisor::analyseOnThread(const Job& job) {
  const bool live = job.kind == Job::Kind::Live;
  const std::string command = analysisCommand(job.player, live ? kLiveInterval : kBudgetInterval);
  const GtpReply reply = m_session.startAnalysis(command, m_limit);
  if (!reply.ok()) {
    fail(reply.status == GtpReply::Status::Failure
             ? refusalOf(reply.text, command)
             : Reason{"sem análise a ", "no analysis for "} + quoted(command));
    return false;
  }
  // The time budget starts once the engine has accepted the command, so a slow first reply does
  // not use it up.
  const auto start = std::chrono::steady_clock::now();
  auto lastLine = start;
  gtp::Analysis newest;
  newest.toMove = job.player == go::kWhiteCode ? go::Colour::White : go::Colour::Black;
  bool closed = false;
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    // A budgeted analysis ignores waiting jobs and yields only to its time, its visits or the end
    // of the advisor.
    if (live ? jobWaiting() : (now - start >= job.budget.time || [&] {
          std::lock_guard lock(m_mutex);
          return m_ending;
        }()))
      break;
    if (!live && job.budget.visits > 0 && visitsOf(newest) >= job.budget.visits) break;
    if (now - lastLine > m_limit) {
      fail(Reason{"análise calada: ", "silent analysis: "} + quoted(command));
      return false;
    }
    Deadline until = now + kQueueLook;
    // The last wait is shortened to the budget: with 1000 ms given and 980 ms gone, it lasts 20 ms
    // instead of 50.
    if (!live) until = std::min(until, start + job.budget.time);
    std::string line;
    const AnalysisSession::Next next = m_session.nextLine(line, until);
    if (next == AnalysisSession::Next::Ended) {
      fail({"o programa terminou", "the program ended"});
      return false;
    }
    if (next == AnalysisSession::Next::Closed) {
      closed = true;
      break;
    }
    if (next != AnalysisSession::Next::Line) continue;
    // Any line counts as a sign of life, even one the parser then passes over.
    lastLine = std::chrono::steady_clock::now();
    std::optional<gtp::Analysis> read = gtp::parseAnalysisLine(line, m_boardSize, m_format);
    if (!read) continue;  // lines it does not know are passed over
    // The side to move comes from the job, so it is carried over to each parsed line.
    read->toMove = newest.toMove;
    newest = std::move(*read);
    if (live) {
      std::lock_guard lock(m_mutex);
      m_latest = newest;
      m_latestPosition = job.position;
      ++m_latestCount;
    }
  }
  // The reply must be read to its end, or leftover analysis lines would stand before the next
  // command's reply. If the engine closed it by itself, there is nothing left to stop.
  if (!closed && !m_session.stopAnalysis(m_limit)) {
    fail(Reason{"não parou a análise: ", "did not stop analysing: "} + quoted(command));
    return false;
  }
  if (!live) {
    std::lock_guard lock(m_mutex);
    // Stored even when no line was read, so that the ticket is still answered.
    m_results[job.ticket] = std::move(newest);
  }
  return true;
}

}  // namespace korvo::engine
