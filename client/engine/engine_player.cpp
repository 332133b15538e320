/*
 * Plays a game through a GTP engine on a worker thread, so that the client does not wait for its
 * answers. The client's calls turn into jobs in a queue; run() takes them in order, perform()
 * sends each to the session, and poll() hands back a chosen move or a failure. The queue, the
 * flags and the answer are shared under m_mutex, and m_changed wakes whichever side waits. begin()
 * must come first, because jobs given without an active game are dropped. end() asks the worker to
 * finish without waiting, while join() waits and cuts a slow engine short.
 */
#include "client/engine/engine_player.h"

#include <algorithm>
#include <optional>

#include "client/engine/gtp_words.h"
#include "go/handicap.h"
#include "gtp/vertex.h"

namespace korvo::engine {

namespace {

// An engine cut short while thinking is killed after this.
constexpr std::chrono::milliseconds kStopGrace{250};
constexpr int kMillisecondsPerSecond = 1000;

bool sameWord(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::string vertexOf(const EngineMove& move, int boardSize) {
  return gtp::formatVertex(move.kind == go::kPassMove ? gtp::Vertex::passing()
                                                      : gtp::vertexAt(go::Point{move.x, move.y}, boardSize));
}

// "resign" is no board point, so it is tested before the vertex is parsed. Resign and pass set
// only the kind and leave x and y alone; on false, out is untouched.
bool readEngineMove(const std::string& text, int boardSize, EngineMove& out) {
  if (sameWord(text, "resign")) {
    out.kind = go::kResignMove;
    return true;
  }
  const std::optional<gtp::Vertex> vertex = gtp::parseVertex(text, boardSize);
  if (!vertex) return false;
  if (vertex->pass) {
    out.kind = go::kPassMove;
    return true;
  }
  const go::Point p = gtp::pointAt(*vertex, boardSize);
  out = EngineMove{p.x, p.y, go::kStoneMove};
  return true;
}

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program.
EnginePlayer::~EnginePlayer() { join(); }

void EnginePlayer::begin(std::string name, std::vector<std::string> argv, int boardSize, double komi,
                         std::chrono::milliseconds limit) {
  // The engine of the game before is told quit and waited for; one still
  // thinking is killed after a moment.
  join();
  // No worker runs between the join above and the new thread below, so these members can be set
  // without the lock.
  m_name = std::move(name);
  m_boardSize = boardSize;
  m_limit = limit;
  m_moveLimit = limit;
  m_kgsTime = false;
  m_reason = {};
  {
    std::lock_guard lock(m_mutex);
    m_jobs.clear();
    m_ending = false;
    m_busy = false;
    m_choosing = false;
    m_cutShort = false;
    m_finished = false;
    m_failed = false;
    m_failure = {};
    m_moved = false;
    // The board may be "arbitrary" after boardsize alone.
    m_jobs.emplace_back("boardsize " + std::to_string(boardSize));
    m_jobs.emplace_back("clear_board");
    m_jobs.emplace_back("komi " + komiText(komi));
  }
  // Set and read on the client's side alone; the worker never touches it.
  m_active = true;
  m_thread = std::thread(&EnginePlayer::run, this, std::move(argv));
}

void EnginePlayer::enqueue(Job job) {
  if (!m_active) return;
  std::lock_guard lock(m_mutex);
  m_jobs.push_back(std::move(job));
  m_changed.notify_all();
}

void EnginePlayer::play(int player, const EngineMove& move) {
  enqueue(Job(std::string("play ") + colourWord(player) + " " + vertexOf(move, m_boardSize)));
}

// Only the stones are queued. Which command places them depends on what the engine knows, and the
// worker asks that when the job's turn comes.
void EnginePlayer::setHandicap(const std::vector<go::Point>& stones) {
  if (stones.empty()) return;
  Job job;
  job.command = "set_free_handicap";
  job.handicap = stones;
  enqueue(std::move(job));
}

// Runs on the worker and picks the first form that fits: the free command, the fixed one, or a
// play for each stone. If the list of commands cannot be had, both names count as unknown and the
// plays are used.
std::vector<std::string> EnginePlayer::handicapCommands(const Job& job) {
  const GtpReply list = m_session.command("list_commands", m_limit);
  const auto listed = [&](std::string_view name) { return list.ok() && listsCommand(list.text, name); };
  const auto vertex = [&](const go::Point& p) {
    return vertexOf(EngineMove{p.x, p.y, go::kStoneMove}, m_boardSize);
  };
  std::string free = "set_free_handicap";
  for (const go::Point& p : job.handicap) free += " " + vertex(p);
  if (listed("set_free_handicap")) return {free};
  // fixed_handicap places the protocol's points, in any order.
  const int n = static_cast<int>(job.handicap.size());
  if (listed("fixed_handicap")) {
    if (const auto fixed = go::fixedHandicap(m_boardSize, n)) {
      // The engine chooses the points of fixed_handicap itself, so it is used only when they are
      // exactly our stones. Sorting both lists by row and then column makes the comparison ignore
      // their order.
      std::vector<go::Point> a = *fixed, b = job.handicap;
      const auto order = [](const go::Point& p, const go::Point& q) {
        return p.y != q.y ? p.y < q.y : p.x < q.x;
      };
      std::sort(a.begin(), a.end(), order);
      std::sort(b.begin(), b.end(), order);
      if (a == b) return {"fixed_handicap " + std::to_string(n)};
    }
  }
  std::vector<std::string> plays;
  for (const go::Point& p : job.handicap) plays.push_back("play black " + vertex(p));
  return plays;
}

void EnginePlayer::undo() { enqueue(Job("undo")); }

void EnginePlayer::timeSettings(std::string kgs, std::string plain) {
  if (plain.empty()) return;
  Job job(std::move(plain));
  job.clock = true;
  job.kgs = std::move(kgs);
  // Makes perform() ask first whether the engine knows the kgs form; timeLeft() jobs then rely on
  // that answer.
  job.settings = true;
  enqueue(std::move(job));
}

void EnginePlayer::timeLeft(std::string kgs, std::string plain) {
  if (plain.empty()) return;
  Job job(std::move(plain));
  job.clock = true;
  job.kgs = std::move(kgs);
  enqueue(std::move(job));
}

void EnginePlayer::askMove(int player) { enqueue(Job(std::string("genmove ") + colourWord(player), true)); }

// A failure goes before a move not yet collected and is reported once, since the game is inactive
// afterwards. A move is also handed out once, by clearing m_moved.
EnginePlayer::Event EnginePlayer::poll() {
  if (!m_active) return Event::None;
  std::lock_guard lock(m_mutex);
  if (m_failed) {
    m_active = false;
    m_reason = m_failure;
    return Event::Failed;
  }
  if (!m_moved) return Event::None;
  m_moved = false;
  m_move = m_answer;
  return Event::Moved;
}

void EnginePlayer::end() { finish(false); }

void EnginePlayer::join() {
  finish(false);
  if (!m_thread.joinable()) return;
  {
    // An engine that takes too long over its last moves or its quit is
    // cut short.
    std::unique_lock lock(m_mutex);
    // Woken when run() sets m_finished, its last act. On timeout the cancel breaks off the command
    // or quit in progress.
    if (!m_changed.wait_for(lock, kQuitLimit, [&] { return m_finished; })) {
      m_cutShort = true;
      m_session.cancel();
    }
  }
  // The lock must be released by now: the worker needs it to set m_finished, and holding it here
  // would block both.
  m_thread.join();
}

void EnginePlayer::finish(bool cutShort) {
  // From here on new jobs are refused and poll() reports nothing, though the worker may still be
  // sending the queued moves.
  m_active = false;
  if (!m_thread.joinable()) return;
  std::lock_guard lock(m_mutex);
  m_ending = true;
  if (cutShort) m_cutShort = true;
  // A move still being thought about is not waited for; nor, when the
  // client waits, an engine that stays silent.
  if (m_busy && (m_choosing || cutShort)) m_session.cancel();
  m_changed.notify_all();
}

// Keeps the first failure, as later ones may only follow from it. It takes m_mutex itself, so the
// caller must not hold it.
void EnginePlayer::fail(Reason reason) {
  std::lock_guard lock(m_mutex);
  if (m_failed) return;
  m_failed = true;
  m_failure = std::move(reason);
}

void EnginePlayer::run(std::vector<std::string> argv) {
  Reason reason;
  // Done on the worker so that a program slow to start does not hold up begin().
  if (!m_session.start(argv, reason)) {
    fail(Reason{"não arrancou: ", "did not start: "} + reason);
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
    return;
  }
  bool healthy = true;
  while (healthy) {
    Job job;
    {
      std::unique_lock lock(m_mutex);
      m_changed.wait(lock, [&] { return m_ending || !m_jobs.empty(); });
      // At the end only the moves still queued are told, no question asked.
      while (m_ending && !m_cutShort && !m_jobs.empty() && m_jobs.front().chooses) m_jobs.pop_front();
      // An ending game with plays and a genmove queued still sends the plays; the genmove is
      // dropped when it reaches the front.
      if (m_jobs.empty() || m_cutShort) break;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
      // Set under the same lock that takes the job, so finish() can tell whether a command is
      // under way and whether it is a genmove.
      m_busy = true;
      m_choosing = job.chooses;
    }
    // Called without the lock, as it may wait for the whole limit while the client goes on calling
    // poll() and queueing jobs.
    healthy = perform(job);
    std::lock_guard lock(m_mutex);
    m_busy = false;
  }
  bool cutShort = false;
  {
    std::lock_guard lock(m_mutex);
    cutShort = m_cutShort;
  }
  // A session that failed or was cancelled cannot be relied on to answer quit, so it is stopped
  // with a short grace instead.
  if (healthy && !cutShort)
    m_session.quit(kQuitLimit);
  else
    m_session.stop(kStopGrace);
  std::lock_guard lock(m_mutex);
  m_finished = true;
  m_changed.notify_all();
}

// False means the session must not go on and run() ends it; a refused clock command still gives
// true.
bool EnginePlayer::perform(const Job& job) {
  if (!job.handicap.empty()) {
    // Each command goes back in as a plain job without stones, so the recursion is one level deep.
    // The first one that fails ends the rest.
    for (const std::string& command : handicapCommands(job))
      if (!perform(Job{command})) return false;
    return true;
  }
  if (job.settings && !job.kgs.empty()) {
    // Whether the engine knows the kgs form decides the form of every
    // clock command after.
    const std::string question = "known_command kgs-time_settings";
    const GtpReply known = m_session.command(question, m_limit);
    // A refusal here counts as "no", and the plain form is used.
    if (!accepted(known, question, true)) return false;
    m_kgsTime = known.ok() && sameWord(known.text, "true");
  }
  // The kgs text is sent only for a clock job, once the engine has said it knows that form.
  const std::string& command = job.clock && m_kgsTime && !job.kgs.empty() ? job.kgs : job.command;
  const std::chrono::milliseconds limit = job.chooses ? std::max(m_limit, m_moveLimit) : m_limit;
  const GtpReply reply = m_session.command(command, limit);
  if (!accepted(reply, command, job.clock, limit)) return false;
  if (!job.chooses || !reply.ok()) return true;
  EngineMove move;
  if (!readEngineMove(reply.text, m_boardSize, move)) {
    fail(Reason{"resposta inválida ", "invalid answer "} + quoted(reply.text) + Reason{" a ", " to "} +
         quoted(command));
    return false;
  }
  std::lock_guard lock(m_mutex);
  m_answer = move;
  m_moved = true;
  return true;
}

bool EnginePlayer::accepted(const GtpReply& reply, const std::string& command, bool mayRefuse,
                            std::chrono::milliseconds limit) {
  using Status = GtpReply::Status;
  switch (reply.status) {
    case Status::Success: return true;
    case Status::Failure:
      // An engine without a clock plays on without one.
      if (mayRefuse) return true;
      fail(refusalOf(reply.text, command));
      return false;
    case Status::Ended: fail({"o programa terminou", "the program ended"}); return false;
    case Status::Silent: {
      // Without a positive limit of its own the command waited for m_limit, and the message names
      // that time.
      const std::chrono::milliseconds waited = limit.count() > 0 ? limit : m_limit;
      // Rounds up to whole seconds: 1500 ms gives 2499 / 1000 = 2, and a wait under a second is
      // not shown as 0.
      const auto seconds = (waited.count() + kMillisecondsPerSecond - 1) / kMillisecondsPerSecond;
      fail(Reason{"sem resposta a ", "no answer to "} + quoted(command) + Reason{" em ", " in "} +
           Reason::same(std::to_string(seconds) + " s"));
      return false;
    }
    case Status::Unreadable: fail(reply.problem + Reason{" a ", " to "} + quoted(command)); return false;
    // The client broke off the wait itself, so no failure is recorded for poll() to show.
    case Status::Cancelled: return false;
  }
  return false;
}

}  // namespace korvo::engine
