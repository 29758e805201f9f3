#include "window_life_app.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "context/app_context.hpp"
#include "framework/plugins/core_plugin.hpp"
#include "shell/keep_playing.hpp"
#include "shell/leaving.hpp"
#include "shell/main_window.hpp"
#include "shell/setup.hpp"
#include "shell/state.hpp"

namespace morvendel::shell::testing {
namespace {

constexpr std::string_view identifier = "example.morvendel.life-test";

std::filesystem::path fresh_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvendel-life-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error{"cannot create a temporary folder"};
  return pattern;
}

}  // namespace

WindowLifeApp::WindowLifeApp(Options options) : config_home_{fresh_folder()} {
  if (const char* previous = std::getenv("XDG_CONFIG_HOME")) saved_config_home_ = previous;
  setenv("XDG_CONFIG_HOME", config_home_.c_str(), 1);
  if (options.keep_playing_file) {
    std::filesystem::create_directories(config_home_ / identifier);
    std::ofstream{config_home_ / identifier / keep_playing_file_name, std::ios::binary} << *options.keep_playing_file;
  }

  framework::AppContext context;
  context.identifier = std::string{identifier};
  context.origin = context::app_origin();
  context.capability.windows = {"main"};
  context.capability.allowed_commands = {"plugin:event|listen"};
  framework::WindowConfig main_window;
  main_window.title = "Morvendel";
  context.windows = {main_window};
  for (const auto& label : options.extra_windows) {
    framework::WindowConfig other;
    other.label = label;
    context.windows.push_back(other);
  }

  framework::Builder builder;
  builder.plugins(framework::plugins::core_plugins());
  builder.manage(std::make_unique<Leaving>()).manage(std::make_unique<Background>());
  if (options.run_setup) builder.setup(setup_app);
  builder.invoke_handler(
      [](const framework::AppHandle& app, const framework::Invocation& invocation, const framework::Responder& responder) {
        if (invocation.command != "leaving_done") return false;
        finish_leaving(app);
        responder.respond(nlohmann::json(nullptr));
        return true;
      });
  builder.on_window_event(on_main_window_event);

  auto backend = std::make_unique<framework::headless::HeadlessBackend>();
  loop_ = backend.get();
  if (options.tray_error) loop_->fail_tray_creation(*options.tray_error);
  loop_->set_tray_host_present(options.tray_host);
  if (options.tray_host_answer_held) loop_->hold_tray_host_answer();
  auto built = std::move(builder).build(std::move(context), std::move(backend));
  if (!built) throw std::runtime_error{built.error()};
  application_.emplace(std::move(*built));
  handle_ = application_->handle();
  int code = application_->run_to_exit_code([this](const framework::AppHandle& app, framework::RunEvent& event) {
    on_run_event(app, event);
    if (event.kind() == framework::RunEvent::Kind::exit_requested && event.exit_code() == 0 && !event.exit_prevented()) {
      ++exit_requests_with_zero_;
    }
  });
  if (code != framework::headless::HeadlessBackend::still_running) throw std::runtime_error{"ended at once"};
  // The page hears the event only once it listens, as the web client's bridge does at its start.
  if (!invoke("plugin:event|listen", {{"event", "morvendel-leaving"}})) throw std::runtime_error{"cannot listen"};
}

WindowLifeApp::~WindowLifeApp() {
  if (saved_config_home_) {
    setenv("XDG_CONFIG_HOME", saved_config_home_->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::error_code ignored;
  std::filesystem::remove_all(config_home_, ignored);
}

framework::headless::HeadlessWindow& WindowLifeApp::window(std::string_view label) const {
  auto* window = loop_->window(label);
  if (window == nullptr) throw std::runtime_error{"no window " + std::string{label}};
  return *window;
}

std::filesystem::path WindowLifeApp::keep_playing_path() const {
  return config_home_ / identifier / keep_playing_file_name;
}

framework::CommandResult WindowLifeApp::invoke(const std::string& command, nlohmann::json args) {
  std::optional<framework::CommandResult> answer;
  window().invoke(command, std::move(args), [&](framework::CommandResult result) { answer = std::move(result); });
  if (!answer) throw std::runtime_error{"no answer to " + command};
  return std::move(*answer);
}

int WindowLifeApp::leaving_events() {
  loop_->pump();
  int count = 0;
  for (const auto& script : window().evaluated_scripts()) {
    if (script.find("\"morvendel-leaving\",null)") != std::string::npos) ++count;
  }
  return count;
}

}  // namespace morvendel::shell::testing
