/*
 * Gives the client core tests the far end of their connection and a way to run the game flow
 * without a window. Two helpers each run a thread on a loopback socket: one answers NUL-ended
 * requests through a handler, the other passes bytes on and cuts the replies into pieces. The
 * rules object can serve as that handler; it works on the board text a request carries and keeps
 * only the board size from the last accepted new game. On the test's side a frame loop drives the
 * flow until a condition holds or its limits run out.
 */
#include "core_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "wire/board_text.h"
#include "wire/platform_host.h"

namespace korvo::app::testing {

namespace {

// The game flows of these tests keep their games in a folder of their own
// for this run, removed at its end (games are named by the tests' fixed
// clock, so a shared folder would fill up).
std::string g_gamesFolder;

void removeGamesFolder() {
  std::error_code ignored;
  if (!g_gamesFolder.empty()) std::filesystem::remove_all(g_gamesFolder, ignored);
}

const bool kGamesKeptApart = [] {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvo_core_test_data_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  g_gamesFolder = pattern;
  // Registered after g_gamesFolder was constructed, so at exit the handler runs before that string
  // is destroyed.
  std::atexit(removeGamesFolder);
  return ::setenv("XDG_DATA_HOME", g_gamesFolder.c_str(), 1) == 0;
}();

// Also bounds how late a waiting thread notices its stop flag.
constexpr int kPollMillis = 20;
constexpr auto kTrailDelay = std::chrono::milliseconds(50);

// Waits until `fd` is readable; false when `stop` was raised first.
bool waitReadable(int fd, const std::atomic<bool>& stop) {
  while (!stop) {
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, kPollMillis);
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
  return false;
}

bool sendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return; without it SIGPIPE would end the test process.
    const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

int connectLoopback(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string requestName(const std::string& request) { return request.substr(0, request.find_first_of("(.")); }

}  // namespace

int listenOnLoopback(uint16_t port, uint16_t& chosen) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(port);
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 5) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t length = sizeof at;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length);
  chosen = ntohs(at.sin_port);
  return fd;
}

uint16_t unusedPort() {
  uint16_t port = 0;
  const int fd = listenOnLoopback(0, port);
  ::close(fd);
  return port;
}

// ---- FakeServer

FakeServer::FakeServer(Handler handler) : m_handler(std::move(handler)) {
  // The socket listens before the thread starts, so the port is known and a client can connect as
  // soon as the constructor returns.
  m_listener = listenOnLoopback(0, m_port);
  m_thread = std::thread([this] { serve(); });
}

FakeServer::~FakeServer() {
  // The flag must go up before the join, and the listener may close only after it, since the
  // thread still polls that socket. The flag is not looked at while a handler runs, so a held
  // computer move can delay the join.
  m_stop = true;
  m_thread.join();
  ::close(m_listener);
}

std::vector<std::string> FakeServer::requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

std::vector<std::string> FakeServer::requestNames() const {
  std::vector<std::string> names;
  for (const std::string& r : requests()) names.push_back(requestName(r));
  return names;
}

void FakeServer::serve() {
  while (waitReadable(m_listener, m_stop)) {
    const int client = ::accept(m_listener, nullptr, nullptr);
    if (client < 0) continue;
    std::string pending;
    bool open = true;
    int answered = 0;
    while (open && waitReadable(client, m_stop)) {
      char buffer[4096];
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      pending.append(buffer, static_cast<size_t>(got));
      // One recv may bring several requests or part of one. If a, NUL and b arrive together, the
      // loop answers a and leaves b pending until its own NUL comes.
      for (size_t end; open && (end = pending.find('\0')) != std::string::npos;) {
        const std::string request = pending.substr(0, end);
        pending.erase(0, end + 1);
        {
          std::lock_guard lock(m_mutex);
          m_requests.push_back(request);
        }
        const std::optional<std::string> reply = m_handler(request);
        // A reply counts only once it is sent. With closeAfter(2) the second reply goes out and
        // the connection then closes, without a trail; the default of -1 is not reached because
        // the count climbs from 0.
        open =
            reply.has_value() && sendAll(client, reply->data(), reply->size()) && ++answered != m_closeAfter;
        if (open && !m_trail.empty()) {
          std::this_thread::sleep_for(kTrailDelay);
          open = sendAll(client, m_trail.data(), m_trail.size());
        }
      }
    }
    ::close(client);
  }
}

// ---- SplittingRelay

SplittingRelay::SplittingRelay(uint16_t target, size_t piece) : m_target(target), m_piece(piece) {
  m_listener = listenOnLoopback(0, m_port);
  m_thread = std::thread([this] { relay(); });
}

SplittingRelay::~SplittingRelay() {
  m_stop = true;
  m_thread.join();
  ::close(m_listener);
}

void SplittingRelay::relay() {
  if (!waitReadable(m_listener, m_stop)) return;
  const int client = ::accept(m_listener, nullptr, nullptr);
  const int server = connectLoopback(m_target);
  if (client < 0 || server < 0) {
    if (client >= 0) ::close(client);
    if (server >= 0) ::close(server);
    return;
  }
  // Without TCP_NODELAY the kernel could hold small pieces back and join them into one segment.
  const int yes = 1;
  ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  bool open = true;
  while (open && !m_stop) {
    pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    if (::poll(p, 2, kPollMillis) <= 0) continue;
    char buffer[4096];
    if (p[0].revents != 0) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      open = got > 0 && sendAll(server, buffer, static_cast<size_t>(got));
    }
    if (open && p[1].revents != 0) {
      const ssize_t got = ::recv(server, buffer, sizeof buffer, 0);
      open = got > 0;
      // With 8 bytes read and a piece of 3 this sends 3, 3 and 2.
      for (ssize_t at = 0; open && at < got; at += static_cast<ssize_t>(m_piece)) {
        const size_t size = std::min(m_piece, static_cast<size_t>(got - at));
        open = sendAll(client, buffer + at, size);
        ++m_pieces;
        std::this_thread::sleep_for(2ms);
      }
    }
  }
  ::close(client);
  ::close(server);
}

// ---- FakeRules

void FakeRules::holdComputer(bool hold) {
  {
    // Changed under the lock, so a waiter that has just tested m_hold cannot go to sleep and miss
    // the notification.
    std::lock_guard lock(m_mutex);
    m_hold = hold;
  }
  m_released.notify_all();
}

std::optional<std::string> FakeRules::answer(const std::string& request) {
  const std::string name = requestName(request);
  const size_t args = name.size() + 1;
  const size_t length = wire::boardTextLength(m_size);
  auto boardAt = [&](size_t at) {
    wire::ClientBoard board{};
    wire::readBoardText(std::string_view(request).substr(at), m_size, board);
    return board;
  };
  auto text = [&](const wire::ClientBoard& board) {
    wire::BoardText out{};
    wire::writeBoardText(board, m_size, out);
    return std::string(out.data());
  };

  if (name == "servidor_inicializa") {
    int black = 0, white = 0, size = 0;
    std::sscanf(request.c_str() + args, "%d,%d,%d", &black, &white, &size);
    if (initReply) return *initReply;
    if (refuseInit || size < 1 || size > wire::kMaxBoardSize) return "servidor_inicializa_erro.\n";
    m_size = size;
    return "servidor_inicializa_ok.\n";
  }
  if (name == "servidor_pede_jogada") {
    std::unique_lock lock(m_mutex);
    // The wait gives up the lock, so holdComputer can get in. After 10 s the move is answered even
    // if it is still held.
    m_released.wait_for(lock, 10s, [this] { return !m_hold; });
    // A pass ends in 2 and has no numbers for its coordinates; a stone ends in 1.
    if (computerMoves.empty()) return "servidor_pede_jogada(_123,_124,2).\n";
    const Point p = computerMoves.front();
    computerMoves.pop_front();
    return "servidor_pede_jogada(" + std::to_string(p.x) + "," + std::to_string(p.y) + ",1).\n";
  }
  if (name == "servidor_jogada_valida") {
    // The request carries two boards and the stone goes on the second. With a board text of 10
    // characters it would start at args + 11 and the numbers at args + 22.
    wire::ClientBoard board = boardAt(args + length + 1);
    int player = 0, x = 0, y = 0, k = 0, captures = 0;
    std::sscanf(request.c_str() + args + 2 * length + 2, "%d,%d,%d,%d,%d", &player, &x, &y, &k, &captures);
    if (k == 2) return "servidor_jogada_valida(" + text(board) + ",[]).\n";
    if (x < 1 || y < 1 || x > m_size || y > m_size || wire::cellAt(board, x, y) != 0)
      return "servidor_jogada_valida_erro.\n";
    for (const Point p : refusedPoints)
      if (p.x == x && p.y == y) return "servidor_jogada_valida_erro.\n";
    const uint8_t mine = player == 1 ? 1 : 2;
    const uint8_t theirs = player == 1 ? 2 : 1;
    // Placed before the neighbours are examined, because the new stone may take the last free
    // point.
    wire::cellAt(board, x, y) = mine;
    std::string taken;
    const Point around[] = {{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}};
    for (const Point p : around) {
      if (p.x < 1 || p.y < 1 || p.x > m_size || p.y > m_size || wire::cellAt(board, p.x, p.y) != theirs)
        continue;
      // A neighbour on the board that is not the mover's keeps the stone, even one of its own
      // colour, so a group is not captured. Black playing 1,2 with a stone at 2,1 takes a lone
      // white stone at 1,1: its other two neighbours lie off the board, and taken becomes [1,1].
      bool free = false;
      const Point next[] = {{p.x, p.y - 1}, {p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y + 1}};
      for (const Point q : next)
        if (q.x >= 1 && q.y >= 1 && q.x <= m_size && q.y <= m_size && wire::cellAt(board, q.x, q.y) != mine)
          free = true;
      if (free) continue;
      wire::cellAt(board, p.x, p.y) = 0;
      taken += (taken.empty() ? "[" : ",[") + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
    }
    return "servidor_jogada_valida(" + text(board) + ",[" + taken + "]).\n";
  }
  if (name == "servidor_marca") {
    wire::ClientBoard board = boardAt(args);
    int x = 0, y = 0;
    std::sscanf(request.c_str() + args + length + 1, "%d,%d", &x, &y);
    uint8_t& cell = wire::cellAt(board, x, y);
    // Marking adds 2 and marking again takes it off: 1 becomes 3, then 1. Empty points stay as
    // they are.
    if (cell == 1 || cell == 2)
      cell = static_cast<uint8_t>(cell + 2);
    else if (cell == 3 || cell == 4)
      cell = static_cast<uint8_t>(cell - 2);
    return "servidor_marca(" + text(board) + ").\n";
  }
  if (name == "servidor_pontuacao") {
    return "servidor_pontuacao(" + text(boardAt(args)) + ",40,38,3,5,37,33,11).\n";
  }
  return "invalido.\n";
}

// ---- ServerProcess

std::string ServerProcess::binary() {
  const char* bin = std::getenv("KORVO_BIN");
  if (bin == nullptr) return {};
  const std::filesystem::path path = std::filesystem::path(bin) / "korvo_server";
  return std::filesystem::exists(path) ? path.string() : std::string();
}

ServerProcess::ServerProcess() {
  const std::string path = binary();
  if (path.empty()) return;
  m_child = std::make_unique<test::ChildProcess>(
      path, std::map<std::string, std::string>{{"KORVO_HOST", "127.0.0.1"}}, std::string(),
      test::ChildOutput::OutputOnly);
  // Ready when this child says it listens: a server of another test holding
  // the port must not be mistaken for it.
  m_ready = m_child->started() && m_child->waitForOutput(wire::kListeningLine, 10s);
}

ServerProcess::~ServerProcess() {
  if (m_child) m_child->stop(2s);
}

// ---- driving the flow

Client::Client(uint16_t port) : flow([this] { return clock; }) {
  // The flow's clock reads the field of this very object, so tests move time by setting it, and
  // the object must stay where it was built. The address and the sync objects are set up before
  // the network thread starts.
  flow.link().setServerAddress("127.0.0.1", port);
  flow.link().createSyncObjects();
  flow.link().startNetworkThread();
}

FrameStatus runFrame(GameFlow& flow) {
  // Nothing moves here while the menu is shown, so a runUntil may then run to its limits.
  if (flow.state().menuShown) return FrameStatus::Running;
  const FrameStatus status = flow.frameUpdate();
  if (status == FrameStatus::ServerLost) return status;
  flow.stepStones();
  return status;
}

bool runUntil(GameFlow& flow, const std::function<bool()>& done, int maxFrames,
              std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (int frame = 0; frame < maxFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
    if (done()) return true;
    // The condition is tested once more, since the frame that lost the server may have fulfilled
    // it.
    if (runFrame(flow) == FrameStatus::ServerLost) return done();
    // Leaves the network thread time to work; over the default 100000 frames the sleeps alone take
    // at least 5 s.
    std::this_thread::sleep_for(50us);
  }
  return done();
}

bool runUntilHumanTurn(GameFlow& flow) {
  const ClientState& s = flow.state();
  return runUntil(flow, [&] { return awaitsHumanMove(s.phase); });
}

bool startGame(GameFlow& flow, int mode, int n) {
  flow.state().boardSize = n;
  flow.startGameFromMenu(mode);
  return runUntil(flow, [&] { return showsGame(flow.state().phase); });
}

std::string liveRows(const GameFlow& flow) {
  const int n = flow.state().boardSize;
  const wire::ClientBoard& board = flow.history().live().board;
  std::string rows;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      const uint8_t c = wire::cellAt(board, x, y);
      // The symbols of the server's drawings; animation codes by their last digit.
      constexpr std::string_view kSymbols = "+OXox.";
      // Code 3 gives o; code 12 lies past the six symbols and gives 2.
      rows += c < kSymbols.size() ? kSymbols[c] : static_cast<char>('0' + c % 10);
    }
    rows += '\n';
  }
  return rows;
}

}  // namespace korvo::app::testing
