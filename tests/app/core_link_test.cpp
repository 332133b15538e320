/*
 * Tests the client's link to its server over local connections, together with the event type that
 * lets one thread wake another. The fixture brings a link up in a fixed order: address, sync
 * objects, network thread, then one poll that takes the idle link's first reply. After that a
 * request goes out, the network thread passes the bytes received to a recording reader, and
 * polling hands over what the reader made of them. The other tests split, cut, withhold or break
 * off that exchange and check how the thread ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/app/core/auto_reset_event.h"
#include "client/app/core/server_link.h"
#include "core_support.h"

namespace korvo::app {
namespace {

using namespace korvo::app::testing;
using wire::RequestKind;

// The event keeps a flag and no count: a successful wait or tryWait lowers it. The result of set
// tells whether the event is open, not whether the flag was down, so the second set in a row also
// returns true.
TEST(AutoResetEvent, EachSignalLetsOneWaitThrough) {
  AutoResetEvent event;
  event.open(true);
  EXPECT_TRUE(event.tryWait()) << "created signalled";
  EXPECT_FALSE(event.tryWait()) << "the wait reset it";
  EXPECT_TRUE(event.set());
  EXPECT_TRUE(event.set());
  EXPECT_TRUE(event.wait());
  EXPECT_FALSE(event.tryWait()) << "two signals before a wait count once";
}

TEST(AutoResetEvent, CloseWakesABlockedWaitAndFailsLaterOnes) {
  AutoResetEvent event;
  event.open(false);
  // Stays at -1 until the wait returns, which keeps a wait that never finished apart from one that
  // failed.
  std::atomic<int> result{-1};
  std::thread waiter([&] { result = event.wait() ? 1 : 0; });
  // The waiter may be blocked already or may not have reached wait yet. Both orders must give 0,
  // so no sleep is needed before the close.
  event.close();
  waiter.join();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(event.set());
  EXPECT_FALSE(event.wait());
  event.open(false);
  EXPECT_TRUE(event.set()) << "open again after closing";
  EXPECT_TRUE(event.wait());
}

// Keeps every reply the network thread reads (it is read again only after
// the reply event, so the window thread may look at it after a poll), and
// reads one ended by a line feed as GameStarted.
struct RecordingReader {
  std::vector<std::string> replies;
  std::vector<int> boardSizes;
  ReplyReader reader() {
    return [this](RequestKind, std::string_view reply, int n) -> wire::Reply {
      replies.emplace_back(reply);
      boardSizes.push_back(n);
      // Telling a whole reply from a cut one by its type lets the tests see through pollReply
      // whether the ending arrived.
      if (!reply.empty() && reply.back() == '\n') return wire::GameStarted{};
      return wire::RefusedReply{};
    };
  }
};

// "pedido(kind).\n": the request text.
std::string requestText(RequestKind kind) {
  return "pedido(" + std::to_string(static_cast<int>(kind)) + ").\n";
}

void send(ServerLink& link, RequestKind kind, int boardSize = 9) {
  link.sendRequest(kind, requestText(kind), boardSize);
}

// False for no reply as well as for a refused one; a test that must tell them apart asserts the
// reply first.
bool accepted(const std::optional<wire::Reply>& reply) {
  return reply && std::holds_alternative<wire::GameStarted>(*reply);
}

struct LinkFixture : ::testing::Test {
  // Declared before link and so destroyed after it: the reader given to link holds a pointer to
  // this object.
  RecordingReader peer;
  ServerLink link{peer.reader()};

  // A failed ASSERT in here returns from connect only, and the calling test runs on.
  void connect(uint16_t port) {
    link.setServerAddress("127.0.0.1", port);
    ASSERT_TRUE(link.createSyncObjects());
    ASSERT_TRUE(link.startNetworkThread());
    const std::optional<wire::Reply> idle = link.pollReply();
    ASSERT_TRUE(idle) << "the first poll finds the link idle";
    EXPECT_TRUE(std::holds_alternative<wire::RefusedReply>(*idle)) << "and no reply accepted";
    // The idle reply is handed out once. Taking it here keeps a later poll from mistaking it for
    // the answer to a request.
    ASSERT_FALSE(link.pollReply());
  }
  // Sends one request and waits for its reply; none when none came.
  std::optional<wire::Reply> roundTrip(RequestKind kind = RequestKind::AskMove, int boardSize = 9) {
    send(link, kind, boardSize);
    // Gives up after 10000 rounds of at least 1 ms, so no sooner than ten seconds, or as soon as
    // the thread is seen to have ended.
    for (int i = 0; i < 10000; ++i) {
      if (std::optional<wire::Reply> reply = link.pollReply()) return reply;
      if (link.threadEnded()) return std::nullopt;
      std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
  }
  bool waitForEnd() {
    for (int i = 0; i < 10000 && !link.threadEnded(); ++i) std::this_thread::sleep_for(1ms);
    return link.threadEnded();
  }
};

TEST_F(LinkFixture, RequestGoesOutWithItsNulAndReplyComesBack) {
  FakeServer server([](const std::string& request) { return "visto(" + request.substr(0, 9) + ").\n"; });
  connect(server.port());
  // MarkGroup has the value 3, so the nine characters the server echoes are "pedido(3)". Size 19
  // differs from the default 9, which shows that the size given with the request reaches the
  // reader.
  const std::optional<wire::Reply> reply = roundTrip(RequestKind::MarkGroup, 19);
  ASSERT_TRUE(reply);
  EXPECT_TRUE(link.connected());
  EXPECT_TRUE(accepted(reply));
  ASSERT_EQ(peer.replies.size(), 1u);
  EXPECT_EQ(peer.replies[0], "visto(pedido(3)).\n");
  EXPECT_EQ(peer.boardSizes, std::vector<int>{19}) << "read with the request's board size";
  EXPECT_EQ(server.requests(), std::vector<std::string>{"pedido(3).\n"}) << "the NUL ends the request";
}

TEST_F(LinkFixture, ReplyInSeveralSegmentsIsAssembled) {
  const std::string longReply = "resposta(" + std::string(1500, '7') + ").\n";
  FakeServer server([&](const std::string&) { return longReply; });
  SplittingRelay relay(server.port(), 100);
  connect(relay.port());
  ASSERT_TRUE(roundTrip());
  // The second round trip shows that nothing of the first 9 + 1500 + 3 = 1512 byte reply is left
  // over to spoil the next one.
  ASSERT_TRUE(roundTrip());
  EXPECT_GT(relay.piecesSent(), 20);
  ASSERT_EQ(peer.replies.size(), 2u);
  EXPECT_EQ(peer.replies[0], longReply);
  EXPECT_EQ(peer.replies[1], longReply);
}

// The server sends 5001 bytes with the line feed last. Keeping the first 4095 loses the line feed,
// so the reader refuses the text, yet the poll still delivers a reply and the link is not treated
// as lost.
TEST_F(LinkFixture, OverlongReplyIsCutAt4095Bytes) {
  FakeServer server([](const std::string&) { return std::string(5000, 'a') + "\n"; });
  connect(server.port());
  const std::optional<wire::Reply> reply = roundTrip();
  ASSERT_TRUE(reply);
  EXPECT_FALSE(accepted(reply));
  ASSERT_EQ(peer.replies.size(), 1u);
  EXPECT_EQ(peer.replies[0], std::string(4095, 'a'));
}

TEST_F(LinkFixture, ServerClosingWhileTheLinkIsIdleEndsTheThreadUnasked) {
  FakeServer server([](const std::string&) { return std::string("ok.\n"); });
  server.closeAfter(1);
  connect(server.port());
  EXPECT_TRUE(accepted(roundTrip()));
  // No further request: the idle link notices the close by itself.
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(link.exitCode(), LinkExit::Lost);
  EXPECT_TRUE(link.connectionLost());
  EXPECT_FALSE(link.connected());
  EXPECT_FALSE(link.pollReply()) << "no reply is made up for the lost link";
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(LinkLoss, ConnectionLostDuringARequestIsNoReply) {
  struct Case {
    const char* name;
    std::optional<std::string> reply;  // none: the server closes at once
  };
  const Case cases[] = {
      {"closed before any byte", std::nullopt},
      {"closed inside the reply", std::string("servidor_pede_jogada(4,")},
  };
  for (const Case& c : cases) {
    RecordingReader peer;
    ServerLink link{peer.reader()};
    FakeServer server([&](const std::string&) { return c.reply; });
    server.closeAfter(c.reply ? 1 : -1);
    link.setServerAddress("127.0.0.1", server.port());
    ASSERT_TRUE(link.createSyncObjects());
    ASSERT_TRUE(link.startNetworkThread());
    // Takes the idle link's first reply, so that the empty poll at the end speaks for the request
    // alone.
    ASSERT_TRUE(link.pollReply());
    send(link, RequestKind::AskMove);
    for (int i = 0; i < 10000 && !link.threadEnded(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(link.threadEnded()) << c.name;
    EXPECT_EQ(link.exitCode(), LinkExit::Lost) << c.name;
    EXPECT_TRUE(peer.replies.empty()) << c.name << ": nothing was parsed";
    EXPECT_FALSE(link.pollReply()) << c.name;
  }
}

TEST_F(LinkFixture, BytesNobodyAskedForDoNotEndTheLink) {
  FakeServer server([](const std::string&) { return std::string("ok.\n"); });
  server.trailEachReply("stray");
  connect(server.port());
  ASSERT_TRUE(roundTrip());
  // Three idle checks give the waiting thread time to come across the stray bytes before the next
  // request is sent.
  std::this_thread::sleep_for(3 * ServerLink::kIdleCheck);
  EXPECT_FALSE(link.threadEnded());
  ASSERT_TRUE(roundTrip()) << "the stray bytes were dropped, not taken as the next reply";
  EXPECT_EQ(peer.replies.back(), "ok.\n");
}

TEST_F(LinkFixture, NoServerEndsTheThreadWithCode2) {
  link.setServerAddress("127.0.0.1", unusedPort());
  ASSERT_TRUE(link.createSyncObjects());
  // Starting succeeds even without a server: the connection is tried on the thread, and its
  // failure shows only in the exit code.
  ASSERT_TRUE(link.startNetworkThread());
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(link.exitCode(), LinkExit::NoConnection);
  EXPECT_EQ(static_cast<int>(link.exitCode()), 2);
}

TEST_F(LinkFixture, StopEndsAThreadWaitingForARequest) {
  FakeServer server([](const std::string&) { return std::string("ok.\n"); });
  connect(server.port());
  std::this_thread::sleep_for(2 * ServerLink::kIdleCheck);
  // Returns only when the thread has ended, which is why the next line checks without waiting.
  link.stopNetworkThread();
  EXPECT_TRUE(link.threadEnded());
  EXPECT_EQ(link.exitCode(), LinkExit::EventFailed);
  EXPECT_FALSE(link.connectionLost()) << "a stop is no lost server";
}

TEST_F(LinkFixture, StopEndsAThreadBlockedInReceive) {
  // Both flags are declared before the server, whose handler refers to them, so they outlive it.
  std::atomic<bool> release{false};
  std::atomic<bool> answered{false};
  FakeServer server([&](const std::string&) {
    for (int i = 0; i < 10000 && !release; ++i) std::this_thread::sleep_for(1ms);
    answered = true;
    return std::string("tarde.\n");
  });
  connect(server.port());
  send(link, RequestKind::AskMove);
  // Once the server has recorded the request, the thread has finished sending and has only the
  // withheld reply to wait for.
  for (int i = 0; i < 10000 && server.requests().empty(); ++i) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(server.requests().size(), 1u);
  link.stopNetworkThread();
  EXPECT_TRUE(link.threadEnded());
  EXPECT_FALSE(answered) << "the thread ended while the server still withheld its reply";
  // Lets the handler leave its loop now instead of running through all 10000 rounds.
  release = true;
}

TEST(ServerAddress, HostFromTheEnvironment) {
  ServerLink link;
  const char* saved = std::getenv("KORVO_HOST");
  // Copied because the setenv calls below may invalidate the text that getenv points to;
  // afterwards saved serves only as a null check.
  const std::string restore = saved ? saved : "";
  ::setenv("KORVO_HOST", "127.0.0.1", 1);
  EXPECT_TRUE(link.lookUpServerAddress());
  EXPECT_EQ(link.serverAddress(), "127.0.0.1");
  EXPECT_EQ(link.serverPort(), 60001);
  ::setenv("KORVO_HOST", "no-such-host.invalid", 1);
  // The .invalid domain is reserved and never resolves, so the lookup fails on any network.
  EXPECT_FALSE(link.lookUpServerAddress());
  if (saved)
    ::setenv("KORVO_HOST", restore.c_str(), 1);
  else
    ::unsetenv("KORVO_HOST");
}

}  // namespace
}  // namespace korvo::app
