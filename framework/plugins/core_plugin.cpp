#include "framework/plugins/core_plugin.hpp"

#include "framework/app/app.hpp"
#include "framework/channel/command_args.hpp"

namespace morvendel::framework::plugins {
namespace {

class AppPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "app"; }

  bool invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) override {
    if (invocation.command != "plugin:app|version") return false;
    responder.respond(nlohmann::json(app.context().version.text()));
    return true;
  }
};

// Subscriptions go through here so that only a caller the command channel let through
// (the window `main` at the application's origin) hears the application's events.
class EventPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "event"; }

  bool invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) override {
    if (invocation.command == "plugin:event|listen") {
      auto event = string_arg(invocation, "event");
      if (!event) return answer_error(responder, event.error());
      responder.respond(nlohmann::json(app.event_listeners().add(invocation.window_label, std::move(*event))));
      return true;
    }
    if (invocation.command == "plugin:event|unlisten") {
      auto event = string_arg(invocation, "event");
      if (!event) return answer_error(responder, event.error());
      auto id = u32_arg(invocation, "eventId");
      if (!id) return answer_error(responder, id.error());
      app.event_listeners().remove(invocation.window_label, *event, *id);
      responder.respond(nlohmann::json(nullptr));
      return true;
    }
    return false;
  }

 private:
  static bool answer_error(const Responder& responder, std::string error) {
    responder.respond(std::unexpected{std::move(error)});
    return true;
  }
};

class WindowPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "window"; }

  bool invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) override {
    if (invocation.command != "plugin:window|request_user_attention") return false;
    responder.respond(request_user_attention(app, invocation));
    return true;
  }

 private:
  static CommandResult request_user_attention(const AppHandle& app, const Invocation& invocation) {
    auto label = string_arg(invocation, "label");
    if (!label) return std::unexpected{label.error()};
    // The desktop has one kind of attention request; both kinds ask for it.
    auto kind = string_arg(invocation, "value");
    if (!kind) return std::unexpected{kind.error()};
    if (*kind != "Informational" && *kind != "Critical") {
      return std::unexpected{invalid_args_text(command_name(invocation), "value",
                                               "expected Informational or Critical, found " + *kind)};
    }
    auto window = app.get_webview_window(*label);
    if (!window) return std::unexpected{"Window " + *label + " not found"};
    if (auto done = window->request_user_attention(); !done) return std::unexpected{done.error()};
    return nlohmann::json(nullptr);
  }
};

}  // namespace

std::vector<std::unique_ptr<Plugin>> core_plugins() {
  std::vector<std::unique_ptr<Plugin>> plugins;
  plugins.push_back(std::make_unique<AppPlugin>());
  plugins.push_back(std::make_unique<EventPlugin>());
  plugins.push_back(std::make_unique<WindowPlugin>());
  return plugins;
}

}  // namespace morvendel::framework::plugins
