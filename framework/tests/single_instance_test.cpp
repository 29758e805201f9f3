// The single-instance guard: its private folder, the hand-over from a second start to the running
// one, and recovery from an instance that was killed.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include "framework/app/app.hpp"
#include "framework/headless/headless_backend.hpp"
#include "framework/plugins/single_instance_folder.hpp"
#include "framework/plugins/single_instance_message.hpp"
#include "framework/plugins/single_instance_plugin.hpp"
#include "framework/system/unique_fd.hpp"

namespace morvendel::framework::plugins {
namespace {

using namespace std::chrono_literals;
using headless::HeadlessBackend;

constexpr std::string_view identifier = "example.morvendel.instance-test";

std::filesystem::path fresh_folder(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string{name} + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error{"mkdtemp"};
  return pattern;
}

mode_t mode_of(const std::filesystem::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Points XDG_RUNTIME_DIR at a private folder of the test's own for as long as it lives.
class RuntimeFolder {
 public:
  RuntimeFolder() : path_{fresh_folder("morvendel-runtime")} {
    chmod(path_.c_str(), 0700);
    if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) previous_ = previous;
    setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
  }
  ~RuntimeFolder() {
    if (previous_) {
      setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path socket() const { return path_ / (std::string{identifier} + ".sock"); }

 private:
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};

// The address of the socket at `socket`.
sockaddr_un address_of(const std::filesystem::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket.c_str());
  return address;
}

// The running instance's lock, held as a running instance holds it.
UniqueFd held_lock(const RuntimeFolder& runtime) {
  UniqueFd lock{::open((runtime.path() / (std::string{identifier} + ".lock")).c_str(), O_RDWR | O_CREAT, 0600)};
  EXPECT_EQ(::flock(lock.get(), LOCK_EX | LOCK_NB), 0) << "the lock was not taken";
  return lock;
}

// A socket bound at the running instance's name, not yet listening.
UniqueFd bound_at(const std::filesystem::path& socket) {
  UniqueFd bound{::socket(AF_UNIX, SOCK_STREAM, 0)};
  auto address = address_of(socket);
  EXPECT_EQ(::bind(bound.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << socket;
  return bound;
}

struct SecondStart {
  std::vector<std::string> arguments;
  std::string working_folder;
};

// One start of the program: the guard is its first plugin; a plugin after it records whether
// the build went on past the guard.
struct Start {
  explicit Start(std::vector<SecondStart>* handed_over = nullptr, std::optional<InstancePlaces> places = std::nullopt) {
    Builder builder;
    builder.plugin(std::make_unique<SingleInstancePlugin>(
        [handed_over](const AppHandle&, const std::vector<std::string>& arguments, const std::string& folder) {
          if (handed_over) handed_over->push_back({arguments, folder});
        },
        [this](int code) { ended_with = code; }, std::move(places)));
    builder.plugin(std::make_unique<Recorder>(&later_plugins_set_up));
    AppContext context;
    context.identifier = std::string{identifier};
    context.display_name = "Morvendel";
    auto backend = std::make_unique<HeadlessBackend>();
    loop = backend.get();
    auto built = std::move(builder).build(std::move(context), std::move(backend));
    if (built) {
      app.emplace(std::move(*built));
    } else {
      error = built.error();
    }
  }

  struct Recorder final : Plugin {
    explicit Recorder(bool* set_up) : set_up_{set_up} {}
    std::string_view name() const override { return "recorder"; }
    std::expected<void, std::string> setup(const AppHandle&) override {
      *set_up_ = true;
      return {};
    }
    bool* set_up_;
  };

  HeadlessBackend* loop = nullptr;
  std::optional<App> app;
  std::string error;
  std::optional<int> ended_with;
  bool later_plugins_set_up = false;
};

std::vector<std::string> own_arguments() {
  std::ifstream cmdline{"/proc/self/cmdline", std::ios::binary};
  std::string raw{std::istreambuf_iterator<char>{cmdline}, {}};
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < raw.size(); start = raw.find('\0', start) + 1) {
    arguments.push_back(raw.substr(start, raw.find('\0', start) - start));
  }
  return arguments;
}

// Pumps the running instance's loop until a hand-over has arrived or a few seconds have passed.
bool wait_for_hand_over(Start& primary, const std::vector<SecondStart>& handed_over) {
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (handed_over.empty() && std::chrono::steady_clock::now() < deadline) {
    primary.loop->pump();
    std::this_thread::sleep_for(5ms);
  }
  return !handed_over.empty();
}

TEST(InstanceFolder, UsesAPrivateRuntimeFolder) {
  RuntimeFolder runtime;
  auto folder = instance_folder(identifier, InstancePlaces{});
  ASSERT_TRUE(folder.has_value()) << folder.error();
  EXPECT_EQ(*folder, runtime.path());
}

TEST(InstanceFolder, FallsBackToAPrivateFolderOfItsOwnWhenTheRuntimeFolderWillNotDo) {
  auto temp_root = fresh_folder("morvendel-temp-root");
  auto own = temp_root / (std::string{identifier} + "-" + std::to_string(geteuid()));
  auto shared_runtime = fresh_folder("morvendel-shared-runtime");
  chmod(shared_runtime.c_str(), 0755);
  struct Case {
    const char* name;
    std::optional<std::string> runtime;
  };
  for (const auto& c : {Case{"unset", std::nullopt}, Case{"relative", "run/user"},
                        Case{"open to others", shared_runtime.string()}, Case{"missing", "/nonexistent/run"}}) {
    SCOPED_TRACE(c.name);
    if (c.runtime) {
      setenv("XDG_RUNTIME_DIR", c.runtime->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    auto folder = instance_folder(identifier, {.temp_root = temp_root, .own_folder = {}});
    ASSERT_TRUE(folder.has_value()) << folder.error();
    EXPECT_EQ(*folder, own);
    EXPECT_EQ(mode_of(own), 0700u);
  }
  unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(temp_root);
  std::filesystem::remove_all(shared_runtime);
}

// What may stand at the folder's name in a temporary folder that every user can write to, put
// there by someone else first.
struct Squatter {
  const char* what;
  std::function<void(const std::filesystem::path&)> take;
  std::string reason;  // after the folder's name
};

std::vector<Squatter> squatters() {
  std::vector<Squatter> all{
      {"a link to a folder elsewhere",
       [](const std::filesystem::path& name) {
         auto elsewhere = name.parent_path() / "elsewhere";
         std::filesystem::create_directory(elsewhere);
         chmod(elsewhere.c_str(), 0700);
         std::filesystem::create_directory_symlink(elsewhere, name);
       },
       " is not a folder"},
      {"a file", [](const std::filesystem::path& name) { std::ofstream{name} << "mine"; }, " is not a folder"},
      {"a folder open to others",
       [](const std::filesystem::path& name) {
         std::filesystem::create_directory(name);
         chmod(name.c_str(), 0777);
       },
       " is open to other users"},
  };
  if (geteuid() == 0) {
    all.push_back({"another user's private folder",
                   [](const std::filesystem::path& name) {
                     std::filesystem::create_directory(name);
                     chmod(name.c_str(), 0700);
                     if (chown(name.c_str(), 65534, 65534) != 0) throw std::runtime_error{"chown"};
                   },
                   " belongs to another user"});
  }
  return all;
}

TEST(InstanceFolder, ANameInTheTemporaryFolderThatIsNotOursLeadsToTheOwnFolder) {
  unsetenv("XDG_RUNTIME_DIR");
  for (const auto& squatter : squatters()) {
    SCOPED_TRACE(squatter.what);
    auto root = fresh_folder("morvendel-places");
    InstancePlaces places{.temp_root = root / "tmp", .own_folder = root / "home" / ".cache" / "app" / "instance"};
    std::filesystem::create_directory(places.temp_root);
    auto taken = places.temp_root / (std::string{identifier} + "-" + std::to_string(geteuid()));
    squatter.take(taken);

    auto folder = instance_folder(identifier, places);
    ASSERT_TRUE(folder.has_value()) << folder.error();
    EXPECT_EQ(*folder, places.own_folder);
    EXPECT_EQ(mode_of(places.own_folder), 0700u);

    // With the own folder taken as well, the reasons name both.
    std::filesystem::remove_all(places.own_folder);
    std::ofstream{places.own_folder} << "in the way";
    auto neither = instance_folder(identifier, places);
    ASSERT_FALSE(neither.has_value());
    EXPECT_EQ(neither.error(), "XDG_RUNTIME_DIR is not set; " + taken.string() + squatter.reason + "; " +
                                   places.own_folder.string() + " is not a folder");
    std::filesystem::remove_all(root);
  }
}

TEST(InstanceFolder, AFolderMadeNowIsPrivateWhateverTheFileModeMask) {
  // A mask that leaves the folder open to others, one that shuts out even its owner, and all.
  for (mode_t mask : {0000, 0022, 0277, 0777}) {
    SCOPED_TRACE(mask);
    auto root = fresh_folder("morvendel-umask");
    auto previous = umask(mask);
    auto claimed = claim_private_folder(root / "guard");
    umask(previous);
    ASSERT_TRUE(claimed.has_value()) << claimed.error();
    EXPECT_EQ(mode_of(root / "guard"), 0700u);
    std::filesystem::remove_all(root);
  }
}

// Another user got to the name in the temporary folder first: the program still starts, keeps to
// one running copy through its own folder, and a second start hands over as ever.
TEST(SingleInstance, ANameTakenInTheTemporaryFolderNeitherStopsNorDoublesTheProgram) {
  unsetenv("XDG_RUNTIME_DIR");
  for (const auto& squatter : squatters()) {
    SCOPED_TRACE(squatter.what);
    auto root = fresh_folder("morvendel-places");
    InstancePlaces places{.temp_root = root / "tmp", .own_folder = root / "cache" / "instance"};
    std::filesystem::create_directory(places.temp_root);
    squatter.take(places.temp_root / (std::string{identifier} + "-" + std::to_string(geteuid())));
    {
      std::vector<SecondStart> handed_over;
      Start primary{&handed_over, places};
      ASSERT_TRUE(primary.app.has_value()) << primary.error;
      EXPECT_TRUE(primary.later_plugins_set_up);
      EXPECT_TRUE(std::filesystem::exists(places.own_folder / (std::string{identifier} + ".sock")));

      Start second{nullptr, places};
      EXPECT_EQ(second.ended_with, 0);
      EXPECT_FALSE(second.app.has_value());
      EXPECT_TRUE(wait_for_hand_over(primary, handed_over));
    }
    std::filesystem::remove_all(root);
  }
}

// With none of the three folders private, no start could find another: the guard's setup fails,
// and with it the build, before any later plugin, saying why of each folder.
TEST(SingleInstance, AStartWithNowhereToKeepTheGuardIsNotBuilt) {
  auto root = fresh_folder("morvendel-places");
  auto open_runtime = root / "run-open";
  std::filesystem::create_directory(open_runtime);
  chmod(open_runtime.c_str(), 0755);
  auto linked_runtime = root / "run-link";
  auto private_elsewhere = root / "run-private";
  std::filesystem::create_directory(private_elsewhere);
  chmod(private_elsewhere.c_str(), 0700);
  std::filesystem::create_directory_symlink(private_elsewhere, linked_runtime);
  struct Case {
    const char* name;
    std::optional<std::string> runtime;
    std::string why;
  };
  const Case cases[] = {
      {"unset", std::nullopt, "XDG_RUNTIME_DIR is not set"},
      {"relative", "run/user", "XDG_RUNTIME_DIR is not an absolute path"},
      {"open to others", open_runtime.string(), open_runtime.string() + " is open to other users"},
      {"a link", linked_runtime.string(), linked_runtime.string() + " is not a folder"},
      {"missing", (root / "none").string(), "cannot inspect " + (root / "none").string() + ": No such file or directory"},
  };
  InstancePlaces places{.temp_root = root / "tmp", .own_folder = root / "cache" / "instance"};
  std::filesystem::create_directory(places.temp_root);
  auto taken = places.temp_root / (std::string{identifier} + "-" + std::to_string(geteuid()));
  std::ofstream{taken} << "mine";
  std::filesystem::create_directory(root / "cache");
  std::ofstream{places.own_folder} << "mine too";

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.runtime) {
      setenv("XDG_RUNTIME_DIR", c.runtime->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    ::testing::internal::CaptureStderr();
    Start start{nullptr, places};
    auto said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(start.app.has_value());
    EXPECT_EQ(start.error, "plugin single-instance: no private folder for the guard against a second copy: " +
                               c.why + "; " + taken.string() + " is not a folder; " + places.own_folder.string() +
                               " is not a folder");
    EXPECT_FALSE(start.later_plugins_set_up);
    EXPECT_FALSE(start.ended_with.has_value());
    EXPECT_EQ(said, "");
  }
  unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(root);
}

TEST(SingleInstance, ASecondStartHandsOverAndEndsWithCodeZeroBeforeAnythingElseIsBuilt) {
  RuntimeFolder runtime;
  std::vector<SecondStart> handed_over;
  Start primary{&handed_over};
  ASSERT_TRUE(primary.app.has_value()) << primary.error;
  EXPECT_TRUE(primary.later_plugins_set_up);
  EXPECT_EQ(mode_of(runtime.socket()), 0600u);

  Start second;
  EXPECT_EQ(second.ended_with, 0);
  EXPECT_FALSE(second.app.has_value());
  EXPECT_FALSE(second.later_plugins_set_up);

  // The running instance hears of it on its main thread, that is, when its loop runs.
  EXPECT_TRUE(handed_over.empty());
  ASSERT_TRUE(wait_for_hand_over(primary, handed_over));
  ASSERT_EQ(handed_over.size(), 1u);
  EXPECT_EQ(handed_over[0].arguments, own_arguments());
  EXPECT_EQ(handed_over[0].working_folder, std::filesystem::current_path().string());
  EXPECT_FALSE(primary.ended_with.has_value());
}

TEST(SingleInstance, AStaleSocketLeftByAKilledInstanceIsReplaced) {
  RuntimeFolder runtime;
  // What a killed instance leaves behind: a socket file that nobody listens on, and no lock held.
  bound_at(runtime.socket());
  ASSERT_TRUE(std::filesystem::exists(runtime.socket()));
  std::vector<SecondStart> handed_over;
  Start primary{&handed_over};
  ASSERT_TRUE(primary.app.has_value()) << primary.error;
  Start second;
  EXPECT_EQ(second.ended_with, 0);
  EXPECT_TRUE(wait_for_hand_over(primary, handed_over));
}

TEST(SingleInstance, TheNextStartAfterTheRunningOneEndedBecomesTheRunningOne) {
  RuntimeFolder runtime;
  {
    Start first;
    ASSERT_TRUE(first.app.has_value()) << first.error;
  }
  std::vector<SecondStart> handed_over;
  Start next{&handed_over};
  ASSERT_TRUE(next.app.has_value()) << next.error;
  EXPECT_FALSE(next.ended_with.has_value());
  Start another;
  EXPECT_EQ(another.ended_with, 0);
  EXPECT_TRUE(wait_for_hand_over(next, handed_over));
}

// A connection to the running instance's socket, made as a second start would make it.
UniqueFd connect_to(const std::filesystem::path& socket) {
  UniqueFd connection{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  auto address = address_of(socket);
  if (::connect(connection.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return UniqueFd{};
  return connection;
}

TEST(SingleInstance, AHandOverThatTricklesInHoldsNobodyUpAndIsCutOffAtItsDeadline) {
  RuntimeFolder runtime;
  std::vector<SecondStart> handed_over;
  Start primary{&handed_over};
  ASSERT_TRUE(primary.app.has_value()) << primary.error;

  // A peer of the same user that sends a byte of its message every so often and never ends it.
  auto slow = connect_to(runtime.socket());
  ASSERT_TRUE(slow);
  std::atomic<bool> stop = false;
  std::thread trickle{[&] {
    for (char byte : std::string{R"({"args":["slow"],"cwd":"/"})"}) {
      if (stop || ::send(slow.get(), &byte, 1, MSG_NOSIGNAL) != 1) return;
      for (int i = 0; i < 15 && !stop; ++i) std::this_thread::sleep_for(100ms);
    }
  }};
  std::this_thread::sleep_for(200ms);

  Start second;
  EXPECT_EQ(second.ended_with, 0) << "the second start got no answer while the slow one was served";
  ASSERT_TRUE(wait_for_hand_over(primary, handed_over));
  EXPECT_EQ(handed_over[0].arguments, own_arguments());

  // Still sending, but its time is up: the guard hangs up without an answer.
  pollfd watched{slow.get(), POLLIN, 0};
  ASSERT_EQ(::poll(&watched, 1, 4000), 1) << "the slow peer was never cut off";
  char answer = 0;
  EXPECT_EQ(::recv(slow.get(), &answer, 1, 0), 0);
  stop = true;
  trickle.join();
  EXPECT_EQ(handed_over.size(), 1u);
}

TEST(SingleInstance, ASecondStartThatGetsNoAnswerSaysSoAndEndsWithCodeOne) {
  RuntimeFolder runtime;
  // What a running instance that no longer answers looks like: the lock held, the socket listening.
  UniqueFd lock = held_lock(runtime);
  UniqueFd listener = bound_at(runtime.socket());
  ASSERT_EQ(::listen(listener.get(), 8), 0);

  ::testing::internal::CaptureStderr();
  Start second;
  auto said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(second.ended_with, 1);
  EXPECT_FALSE(second.app.has_value());
  EXPECT_FALSE(second.later_plugins_set_up);
  EXPECT_EQ(said,
            "Morvendel is already running, but it did not take over this start: the running instance did not answer\n");
}

// What answers at the running instance's name, when another user serves it, is told nothing: the
// start says so and ends with code 1, as when no instance answers.
TEST(SingleInstance, ASecondStartHandsNothingOverToAnotherUsersSocket) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  RuntimeFolder runtime;
  UniqueFd lock = held_lock(runtime);
  // Bound here, listened on by another user: a peer's credentials are those of whoever listened.
  UniqueFd listener = bound_at(runtime.socket());
  pid_t child = fork();
  if (child == 0) {
    // Only system calls here (see below); the alarm ends a child whose test went wrong.
    alarm(20);
    if (setgid(65534) != 0 || setuid(65534) != 0 || ::listen(listener.get(), 8) != 0) _exit(10);
    int connection = ::accept(listener.get(), nullptr, nullptr);
    if (connection < 0) _exit(11);
    char buffer[256];
    ssize_t heard = 0;
    for (ssize_t got; (got = ::read(connection, buffer, sizeof buffer)) > 0;) heard += got;
    // Answered as a running instance would: whatever was handed over would count as taken over.
    (void)!::send(connection, &hand_over_acknowledgement, 1, MSG_NOSIGNAL);
    _exit(heard == 0 ? 0 : 12);  // 12: the start told another user its arguments
  }
  ASSERT_GT(child, 0);
  listener.reset();

  ::testing::internal::CaptureStderr();
  Start second;
  auto said = ::testing::internal::GetCapturedStderr();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's socket heard the hand-over";
  EXPECT_EQ(second.ended_with, 1);
  EXPECT_FALSE(second.app.has_value());
  EXPECT_FALSE(second.later_plugins_set_up);
  EXPECT_EQ(said, "Morvendel is already running, but it did not take over this start: the socket at " +
                      runtime.socket().string() + " is served by another user\n");
}

TEST(SingleInstance, AnotherUserCannotHandOver) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  RuntimeFolder runtime;
  std::vector<SecondStart> handed_over;
  Start primary{&handed_over};
  ASSERT_TRUE(primary.app.has_value()) << primary.error;
  // Open the way on purpose, so that only the peer check stands between the user and the socket.
  chmod(runtime.path().c_str(), 0755);
  chmod(runtime.socket().c_str(), 0666);

  // Everything the child needs is made before the fork: with other threads running, the child
  // may only make system calls (a lock another thread held in malloc would never be released).
  auto address = address_of(runtime.socket());
  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
    int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(11);
    const char message[] = R"({"args":["intruder"],"cwd":"/"})";
    // The guard may already have hung up on us: that must not end the child by SIGPIPE.
    (void)!::send(connection, message, sizeof message - 1, MSG_NOSIGNAL);
    ::shutdown(connection, SHUT_WR);
    char answer = 0;
    _exit(::read(connection, &answer, 1) == 1 ? 12 : 0);  // 0: refused without an answer
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(wait_for_hand_over(primary, handed_over));
}

}  // namespace
}  // namespace morvendel::framework::plugins
