#include <gtest/gtest.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "context/deployment.hpp"
#include "loopback_server.hpp"
#include "memory_credential_store.hpp"
#include "shell/commands/game_reader.hpp"
#include "shell/commands/relay.hpp"
#include "shell/state.hpp"
#include "shell_test_app.hpp"

namespace morvendel::shell {
namespace {

using testing::EmittedEvent;
using testing::LoopbackServer;

std::vector<std::string> data_texts(const std::vector<EmittedEvent>& events) {
  std::vector<std::string> texts;
  for (const auto& event : events) {
    if (event.name == game_data_event) texts.push_back(event.payload.get<std::string>());
  }
  return texts;
}

std::size_t count_named(const std::vector<EmittedEvent>& events, std::string_view name) {
  return std::ranges::count_if(events, [&](const EmittedEvent& event) { return event.name == name; });
}

auto has_data(std::string text) {
  return [text = std::move(text)](const std::vector<EmittedEvent>& events) {
    auto texts = data_texts(events);
    return std::ranges::find(texts, text) != texts.end();
  };
}

auto has_event(std::string_view name) {
  return [name](const std::vector<EmittedEvent>& events) { return count_named(events, name) > 0; };
}

class Relay : public ::testing::Test {
 protected:
  // The realm hosts lead to `target` on loopback; any other name is not known.
  std::expected<std::vector<SocketAddress>, std::string> resolve(const std::string& host, std::uint16_t port) {
    resolved_hosts.push_back(host);
    EXPECT_EQ(port, game_port);
    if (resolver_error) return std::unexpected{*resolver_error};
    if (!is_game_server_host(host) || !target) return std::vector<SocketAddress>{};
    return std::vector{*target};
  }

  framework::CommandResult connect(const std::string& host, nlohmann::json port = game_port) {
    return app.invoke("game_connect", {{"host", host}, {"port", std::move(port)}});
  }
  framework::CommandResult write(const std::string& data) { return app.invoke("game_write", {{"data", data}}); }

  // Connects to `server` as the main realm and gives the server's end of the connection.
  Socket connect_to(LoopbackServer& server) {
    target = server.address();
    auto answer = connect(main_host);
    EXPECT_TRUE(answer.has_value()) << answer.error();
    auto peer = server.accept();
    if (!peer) throw std::runtime_error{"the relay did not connect"};
    return std::move(*peer);
  }

  Game& game() { return game_state(app.handle()); }

  const std::string main_host{deployment::main_realm_host};
  const std::string test_host{deployment::test_realm_host};
  std::optional<SocketAddress> target;
  std::optional<std::string> resolver_error;
  std::vector<std::string> resolved_hosts;
  testing::MemoryCredentialStore store;
  testing::ShellTestApp app{store, [this](const std::string& host, std::uint16_t port) { return resolve(host, port); }};
};

TEST_F(Relay, WritesExactBytesAndTurnsWhatComesBackIntoEvents) {
  LoopbackServer server;
  auto peer = connect_to(server);
  EXPECT_EQ(resolved_hosts, std::vector{main_host});
  EXPECT_EQ(current_generation(game()), 1u);
  int no_delay = 0;
  socklen_t length = sizeof no_delay;
  ASSERT_EQ(getsockopt(game().stream->get(), IPPROTO_TCP, TCP_NODELAY, &no_delay, &length), 0);
  EXPECT_EQ(no_delay, 1);

  const std::string line{"say hello\n\0x", 12};
  ASSERT_EQ(write(line), nlohmann::json(nullptr));
  EXPECT_EQ(testing::receive(peer, line.size()), line);
  ASSERT_EQ(write(""), nlohmann::json(nullptr));
  ASSERT_EQ(write("z"), nlohmann::json(nullptr));
  EXPECT_EQ(testing::receive(peer, 1), "z") << "the empty write sent nothing";

  testing::send_all(peer, "Welcome, traveller.\n");
  ASSERT_TRUE(app.wait_for_events(has_data("Welcome, traveller.\n")));

  peer.reset();
  ASSERT_TRUE(app.wait_for_events(has_event(game_close_event)));
  auto events = app.events();
  EXPECT_EQ(events.back(), (EmittedEvent{"game-close", nullptr}));
  EXPECT_EQ(count_named(events, game_close_event), 1u);
  EXPECT_EQ(count_named(events, game_error_event), 0u);
  // The closed connection stays in the slot: the send itself answers.
  auto late = write("anyone?");
  EXPECT_TRUE(late.has_value() || late.error() != "Not connected to the game.");
}

TEST_F(Relay, CharactersSplitBetweenReceivesArriveWholeAndStrayBytesAsLatin1) {
  LoopbackServer server;
  auto peer = connect_to(server);
  testing::send_all(peer, "caf\xC3");
  ASSERT_TRUE(app.wait_for_events(has_data("caf")));
  testing::send_all(peer, "\xA9 \xE2\x82");
  ASSERT_TRUE(app.wait_for_events(has_data("\xC3\xA9 ")));
  testing::send_all(peer, "\xAC|\xE9|\x80|");
  ASSERT_TRUE(app.wait_for_events([](const auto& events) { return data_texts(events).size() == 3; }));
  auto texts = data_texts(app.events());
  EXPECT_EQ(texts, (std::vector<std::string>{"caf", "\xC3\xA9 ", "\xE2\x82\xAC|\xC3\xA9|\xC2\x80|"}));
}

TEST_F(Relay, AResetConnectionSendsGameError) {
  LoopbackServer server;
  auto peer = connect_to(server);
  linger abort_on_close{.l_onoff = 1, .l_linger = 0};
  ASSERT_EQ(setsockopt(peer.get(), SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close), 0);
  peer.reset();
  ASSERT_TRUE(app.wait_for_events(has_event(game_error_event)));
  auto events = app.events();
  EXPECT_EQ(events.back(), (EmittedEvent{"game-error", nullptr}));
  EXPECT_EQ(count_named(events, game_close_event), 0u);
}

TEST_F(Relay, ASecondConnectSupersedesTheFirst) {
  LoopbackServer first_server, second_server;
  auto first_peer = connect_to(first_server);
  testing::send_all(first_peer, "one");
  ASSERT_TRUE(app.wait_for_events(has_data("one")));

  target = second_server.address();
  ASSERT_EQ(connect(test_host), nlohmann::json(nullptr));
  auto second_peer = second_server.accept();
  ASSERT_TRUE(second_peer.has_value());
  EXPECT_TRUE(testing::peer_has_closed(first_peer)) << "the first connection was shut down";
  EXPECT_EQ(current_generation(game()), 2u);

  testing::send_all(*second_peer, "two");
  ASSERT_TRUE(app.wait_for_events(has_data("two")));
  ASSERT_EQ(write("to the second"), nlohmann::json(nullptr));
  EXPECT_EQ(testing::receive(*second_peer, 13), "to the second");
  auto events = app.events();
  EXPECT_EQ(data_texts(events), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(count_named(events, game_error_event), 0u);
  // The first reader may see its shutdown before the generation moves on, and then says so once.
  EXPECT_LE(count_named(events, game_close_event), 1u);
}

TEST_F(Relay, ConnectsAndWritesGoOutInTheOrderTheyWereMade) {
  LoopbackServer server;
  target = server.address();
  auto connecting = app.start("game_connect", {{"host", main_host}, {"port", game_port}});
  std::vector<testing::ShellTestApp::PendingCall> writes;
  std::string expected;
  for (int i = 0; i < 20; ++i) {
    auto piece = std::to_string(i) + ";";
    writes.push_back(app.start("game_write", {{"data", piece}}));
    expected += piece;
  }
  EXPECT_EQ(connecting.wait(), framework::CommandResult{nlohmann::json(nullptr)});
  auto peer = server.accept();
  ASSERT_TRUE(peer.has_value());
  for (const auto& written : writes) EXPECT_EQ(written.wait(), framework::CommandResult{nlohmann::json(nullptr)});
  EXPECT_EQ(testing::receive(*peer, expected.size()), expected);
}

// A server that reads nothing fills the connection's buffers; the write waits for it off the main
// thread, gives up after the stall limit, and the connection serves again once the server reads.
// One write fills the buffers at once here: larger than a page may send in one call, so the
// page's bound on a call is raised for it.
TEST(RelayWrite, AServerThatTakesNothingFailsTheWriteAndHoldsNothingElseUp) {
  LoopbackServer server;
  auto address = server.address();
  testing::MemoryCredentialStore store;
  testing::ShellTestApp app{store,
                            [&](const std::string&, std::uint16_t) { return std::vector{address}; },
                            {.game_write_stall_limit = std::chrono::seconds{2},
                             .call_limits = {.max_call_bytes = 128 * 1024 * 1024}}};
  ASSERT_EQ(app.invoke("game_connect", {{"host", std::string{deployment::main_realm_host}}, {"port", game_port}}),
            framework::CommandResult{nlohmann::json(nullptr)});
  auto peer = server.accept();
  ASSERT_TRUE(peer.has_value());

  auto flood = app.start("game_write", {{"data", std::string(64 * 1024 * 1024, 'x')}});
  EXPECT_EQ(app.invoke("tray_status", {{"name", "Aria"}}), framework::CommandResult{nlohmann::json(nullptr)});
  EXPECT_EQ(app.invoke("signin_key_get", {{"realm", "main"}}), framework::CommandResult{nlohmann::json(nullptr)});
  EXPECT_FALSE(flood.answer().has_value()) << "the write gave up before the others were answered";
  EXPECT_EQ(flood.wait(std::chrono::seconds{10}),
            framework::CommandResult{std::unexpected{std::string{"failed to write whole buffer"}}});

  // The server reads again: what the failed write had sent arrives, then the next write.
  std::atomic<std::size_t> received = 0;
  std::string tail;
  std::thread reader{[&] {
    char buffer[65536];
    for (;;) {
      auto got = ::recv(peer->get(), buffer, sizeof buffer, 0);
      if (got <= 0) return;
      received += static_cast<std::size_t>(got);
      tail.append(buffer, static_cast<std::size_t>(got));
      if (tail.size() > 5) tail.erase(0, tail.size() - 5);
      if (tail == "after") return;
    }
  }};
  EXPECT_EQ(app.invoke("game_write", {{"data", "after"}}), framework::CommandResult{nlohmann::json(nullptr)});
  reader.join();
  EXPECT_EQ(tail, "after");
  EXPECT_GT(received.load(), 5u);
}

TEST_F(Relay, AReaderOfAnOlderGenerationSendsNothingAndClosesItsHandle) {
  struct Case {
    const char* what;
    bool server_sends;  // otherwise the server closes
  };
  for (auto c : {Case{"data after the new connect", true}, Case{"close after the new connect", false}}) {
    {
      std::lock_guard lock{game().generation_mutex};
      game().generation = 7;
    }
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    Socket reader_end{ends[0]}, server_end{ends[1]};
    if (c.server_sends) {
      testing::send_all(server_end, "late");
    } else {
      ::shutdown(server_end.get(), SHUT_WR);
    }
    read_game_socket(GameReaderTask{app.handle(), std::move(reader_end), 6});
    EXPECT_TRUE(app.events().empty()) << c.what;
    if (c.server_sends) {
      EXPECT_TRUE(testing::peer_has_closed(server_end)) << c.what;
    }
  }
}

TEST_F(Relay, RefusedHostsAndPortsLeaveTheConnectionAlone) {
  LoopbackServer server;
  auto peer = connect_to(server);
  std::string upper = main_host;
  std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  struct Case {
    std::string host;
    int port;
  };
  const Case cases[] = {
      {main_host, 43303}, {test_host, 0},  {upper, 43302},           {"127.0.0.1", 43302},
      {"::1", 43302},     {"", 43302},     {main_host + " ", 43302}, {"morvendel.example", 43302},
  };
  for (const auto& c : cases) {
    auto answer = connect(c.host, c.port);
    ASSERT_FALSE(answer.has_value()) << c.host;
    EXPECT_EQ(answer.error(), "Unsupported game server " + c.host + ":" + std::to_string(c.port));
  }
  EXPECT_EQ(resolved_hosts.size(), 1u);
  EXPECT_EQ(current_generation(game()), 1u);
  testing::send_all(peer, "still here");
  ASSERT_TRUE(app.wait_for_events(has_data("still here")));
  ASSERT_EQ(write("me too"), nlohmann::json(nullptr));
  EXPECT_EQ(testing::receive(peer, 6), "me too");
}

TEST_F(Relay, AFailedConnectLeavesNoConnection) {
  EXPECT_EQ(write("x").error(), "Not connected to the game.");
  LoopbackServer server;
  auto peer = connect_to(server);

  resolver_error = "Name or service not known";
  EXPECT_EQ(connect(main_host).error(), "Name or service not known");
  EXPECT_TRUE(testing::peer_has_closed(peer)) << "the previous connection goes first";
  EXPECT_EQ(write("x").error(), "Not connected to the game.");

  resolver_error.reset();
  target.reset();
  EXPECT_EQ(connect(main_host).error(), "The game server's address could not be found.");

  target = [] {
    LoopbackServer closed_soon;
    return closed_soon.address();
  }();
  EXPECT_EQ(connect(main_host).error(), "Connection refused (os error 111)");
  EXPECT_EQ(write("x").error(), "Not connected to the game.");
  EXPECT_EQ(current_generation(game()), 4u) << "every accepted call raises the generation";
}

TEST(ConnectWithTimeout, GivesUpWhenTheServerNeverAnswers) {
  // A listener whose queue is full drops further connection requests without an answer.
  LoopbackServer server{0};
  std::vector<Socket> queued;
  std::optional<std::string> failure;
  for (int attempt = 0; attempt < 16 && !failure; ++attempt) {
    auto socket = connect_with_timeout(server.address(), std::chrono::milliseconds{300});
    if (socket) {
      queued.push_back(std::move(*socket));
    } else {
      failure = socket.error();
    }
  }
  ASSERT_TRUE(failure.has_value()) << "every connection was answered";
  EXPECT_EQ(*failure, "connection timed out");
}

}  // namespace
}  // namespace morvendel::shell
