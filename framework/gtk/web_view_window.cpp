/*
 * Builds a GTK toplevel around a WebKit web view and routes the view's, the page's and the
 * window's signals into a WebViewWindow. create wires a content manager that injects the bridge
 * script and receives messages with replies, settings that forbid script-opened windows and may
 * lift hidden-page throttling, and a navigation policy that keeps the view inside the app origin.
 * A page message is first sized, then turned into JSON text, admitted by calls_, checked against
 * the top-frame key and handed to the invoke callback. The answer travels back to the main thread
 * before WebKit is told. Window signals become WindowEvents, and the *_impl overrides map the base
 * class's operations onto GTK calls.
 */
#include "framework/gtk/web_view_window.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/channel/command_gate.hpp"
#include "framework/gtk/automation.hpp"
#include "framework/gtk/gobject_ptr.hpp"
#include "framework/gtk/test_probe.hpp"
#include "framework/page_scripts.hpp"
#include "framework/platform/render_policy.hpp"

namespace morvendel::framework::gtk {
namespace {

// Used both to register the script message handler and as the detail of the reply signal in
// create. Both uses must share this name, or no message reaches on_page_message.
constexpr const char* ipc_handler_name = "morvendelIpc";

// Hidden pages must keep running in keep-playing mode: timers, animations and the socket.
constexpr const char* throttling_features[] = {
    "HiddenPageDOMTimerThrottling",
    "HiddenPageDOMTimerThrottlingAutoIncreases",
    "DOMTimersThrottling",
    "HiddenPageCSSAnimationSuspension",
};

// Walks every feature WebKit lists and disables each one whose identifier matches a name in
// throttling_features. A name WebKit does not list is simply never matched. The feature list is
// released once, after the walk.
void disable_background_throttling(WebKitSettings* settings) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    for (const char* name : throttling_features) {
      if (g_strcmp0(webkit_feature_get_identifier(feature), name) == 0) {
        webkit_settings_set_feature_enabled(settings, feature, FALSE);
      }
    }
  }
  webkit_feature_list_unref(features);
}

// Returning TRUE from delete-event stops GTK from destroying the window, so a listener that
// prevents the close keeps it open. FALSE lets destruction go ahead, and on_destroy follows.
gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer self) {
  bool keep_open = false;
  static_cast<WebViewWindow*>(self)->on_close_requested(keep_open);
  return keep_open ? TRUE : FALSE;
}

// The destructor disconnects this handler before its own gtk_widget_destroy, so that path sends no
// destroyed event.
void on_destroy(GtkWidget*, gpointer self) { static_cast<WebViewWindow*>(self)->on_destroyed(); }

// Returns FALSE so that GTK's default focus handling still runs after the window event.
gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<WebViewWindow*>(self)->on_focus(true);
  return FALSE;
}

gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<WebViewWindow*>(self)->on_focus(false);
  return FALSE;
}

// The page never leaves the application's origin, and never opens windows of its own:
// links reach the user's browser through the link opener.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer self) {
  // Response decisions, which concern what to do with a fetched resource, are left to WebKit's
  // default handling by returning FALSE.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Only navigation actions remain at this point. Their target must pass may_navigate_to, and a
  // request without a URI is ignored.
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  if (uri != nullptr && static_cast<const WebViewWindow*>(self)->may_navigate_to(uri)) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  // TRUE tells WebKit that the decision has been made here.
  return TRUE;
}

// Returning null refuses every request for a new web view, such as a window.open call from the
// page.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// A call's pending answer. WebKit is touched on the main thread only, so an answer given on
// another thread (a plugin's worker) and the last release of the reply both move there.
struct PendingReply {
  // Referenced in on_script_message. deliver_reply builds the JSON answer inside this context.
  JSCContext* context;
  WebKitScriptMessageReply* reply;
};

// Runs on the main thread once the last shared_ptr copy has gone. It drops the reply and context
// references taken in on_script_message and deletes the holder.
gboolean release_pending_reply(gpointer data) {
  std::unique_ptr<PendingReply> pending{static_cast<PendingReply*>(data)};
  webkit_script_message_reply_unref(pending->reply);
  g_object_unref(pending->context);
  return G_SOURCE_REMOVE;
}

// One answer in transit. It keeps the PendingReply alive until deliver_reply has used it.
struct ReplyTask {
  std::shared_ptr<PendingReply> pending;
  CommandResult result;
};

// A success is dumped with invalid UTF-8 replaced rather than thrown on, then parsed into a JS
// value in the page's context and returned. A failure becomes a script error carrying its text.
// The task itself is freed by free_reply_task, not here.
gboolean deliver_reply(gpointer data) {
  auto& task = *static_cast<ReplyTask*>(data);
  if (task.result) {
    auto text = task.result->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    GObjectPtr<JSCValue> answer{jsc_value_new_from_json(task.pending->context, text.c_str())};
    webkit_script_message_reply_return_value(task.pending->reply, answer.get());
  } else {
    webkit_script_message_reply_return_error_message(task.pending->reply, task.result.error().c_str());
  }
  return G_SOURCE_REMOVE;
}

// The temporary unique_ptr deletes the task. This drops its PendingReply reference, which may in
// turn queue release_pending_reply.
void free_reply_task(gpointer data) { std::unique_ptr<ReplyTask>{static_cast<ReplyTask*>(data)}; }

// Runs at once on the main thread; from any other thread it queues behind the work posted
// before it, so a plugin's channel messages reach the page ahead of its answer.
void on_main_thread(GSourceFunc function, gpointer data, GDestroyNotify free_data) {
  // A null context means the default main context.
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, function, data, free_data);
}

// The reply and the value's context are referenced so that both outlive this handler. The
// shared_ptr's deleter queues their release on the main thread, whichever thread drops the last
// copy. The callback passed on holds a copy, so the reply stays open until that callback is called
// or destroyed. Returning TRUE tells WebKit that the reply will come later.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer self) {
  webkit_script_message_reply_ref(reply);
  auto pending = std::shared_ptr<PendingReply>(
      new PendingReply{static_cast<JSCContext*>(g_object_ref(jsc_value_get_context(value))), reply},
      [](PendingReply* released) { on_main_thread(release_pending_reply, released, nullptr); });
  static_cast<WebViewWindow*>(self)->on_page_message(value, [pending](CommandResult result) {
    auto task = std::make_unique<ReplyTask>(ReplyTask{pending, std::move(result)});
    on_main_thread(deliver_reply, task.release(), free_reply_task);
  });
  return TRUE;
}

// What writing the message out as JSON takes at the least: the lengths of its strings and member
// names (UTF-16 units, each at least one byte of UTF-8), a byte for every other value and every
// separator, counted only until the count passes `limit`. Strings are not copied, so a message of
// many megabytes costs next to nothing here, where writing it out would copy and convert every
// byte. Values from the page are plain data (no getters), and a cycle only makes the count pass
// the limit.
constexpr const char* least_json_bytes_script = R"((function (message, limit) {
  let bytes = 0;
  const pending = [message];
  while (pending.length > 0 && bytes <= limit) {
    const value = pending.pop();
    if (typeof value === "string") {
      bytes += value.length + 2;
    } else if (Array.isArray(value) || ArrayBuffer.isView(value)) {
      // By index: listing the keys of a long array first would cost its whole length.
      bytes += 2;
      for (let index = 0; index < value.length && bytes <= limit; index += 1) {
        const member = value[index];
        bytes += 1;
        if (member !== undefined) pending.push(member);
      }
    } else if (value !== null && typeof value === "object") {
      bytes += 2;
      for (const key of Object.keys(value)) {
        const member = value[key];
        if (member === undefined) continue;
        bytes += key.length + 3;
        pending.push(member);
        if (bytes > limit) break;
      }
    } else {
      bytes += 1;
    }
  }
  return bytes;
}))";

// Evaluates the counting function in the message's own JS context and calls it with the limit as a
// double. Any exception is cleared. A failed call or a non-number result yields 0, which passes
// the limit check and leaves the decision to the exact JSON length. For example, with limit 1000
// and a 5000-character string, the script adds 5002, stops, and returns 5002.
std::size_t least_json_bytes(JSCValue* value, std::size_t limit) {
  JSCContext* context = jsc_value_get_context(value);
  GObjectPtr<JSCValue> count{jsc_context_evaluate(context, least_json_bytes_script, -1)};
  GObjectPtr<JSCValue> bytes{jsc_value_function_call(count.get(), JSC_TYPE_VALUE, value, G_TYPE_DOUBLE,
                                                     static_cast<double>(limit), G_TYPE_NONE)};
  jsc_context_clear_exception(context);
  return bytes && jsc_value_is_number(bytes.get()) ? static_cast<std::size_t>(jsc_value_to_double(bytes.get())) : 0;
}

// A commit means a new document has replaced the old one, so its introduced key is forgotten. A
// finished load runs the test probe.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<WebViewWindow*>(self)->on_document_committed();
  if (event == WEBKIT_LOAD_FINISHED) run_test_probe(view);
}

// Whatever ended the page's process (a crash, the memory limit, a kill), the window would be
// left with a dead page: load it again, and say so.
void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
  const char* why = reason == WEBKIT_WEB_PROCESS_CRASHED                   ? "crashed"
                    : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "went past its memory limit"
                                                                         : "was ended";
  std::fprintf(stderr, "The page's process %s; loading the page again.\n", why);
  std::fflush(stderr);
  webkit_web_view_reload(view);
}

void apply_background(GtkWidget* window, WebKitWebView* view, const Rgba& color) {
  // Components are 0–255 and WebKit wants fractions, so an alpha of 128 becomes 0.502.
  GdkRGBA rgba{color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0};
  webkit_web_view_set_background_color(view, &rgba);
  // Both the window and the view need the colour, or the first frame flashes white.
  char css[96];
  // With components of at most 255, the rule is about 55 characters, well within the 96-byte
  // buffer.
  std::snprintf(css, sizeof css, "window { background-color: rgba(%d,%d,%d,%.3f); }", color.red, color.green,
                color.blue, color.alpha / 255.0);
  GObjectPtr<GtkCssProvider> provider{gtk_css_provider_new()};
  gtk_css_provider_load_from_data(provider.get(), css, -1, nullptr);
  // The style context takes its own reference to the provider, so releasing ours at the end of the
  // scope leaves the rule in place.
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

// Private, so only create builds a window, and create then fills in view_ and window_.
WebViewWindow::WebViewWindow(AppOrigin origin, const WindowConfig& config, WindowCallbacks callbacks)
    : Window{config.label}, origin_{std::move(origin)}, callbacks_{std::move(callbacks)} {}

// Accepts any URI that AppOrigin::holds places inside the app origin, plus the exact string
// about:blank.
bool WebViewWindow::may_navigate_to(std::string_view uri) const {
  return origin_.holds(uri) || uri == "about:blank";
}

// Builds in this order: the content manager with bridge and handler, the settings, the view, the
// toplevel, and then the first load. Signal handlers receive the raw self pointer. The destructor
// and on_destroyed disconnect them by that pointer. The only return is the built window, so the
// error branch of the result is never produced here.
std::expected<std::shared_ptr<WebViewWindow>, std::string> WebViewWindow::create(WebKitWebContext* web_context,
                                                                                 const AppContext& context,
                                                                                 const WindowConfig& config,
                                                                                 WindowCallbacks callbacks) {
  // Uses new rather than make_shared because the constructor is private.
  std::shared_ptr<WebViewWindow> self{new WebViewWindow{context.origin, config, std::move(callbacks)}};

  // Our reference goes at the end of create. The view, which is given this manager as a construct
  // property, keeps its own.
  GObjectPtr<WebKitUserContentManager> content{webkit_user_content_manager_new()};
  // A user script is a boxed type, not a GObject: it has its own unref.
  std::unique_ptr<WebKitUserScript, decltype(&webkit_user_script_unref)> bridge{
      webkit_user_script_new(ipc_bridge_js, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr),
      &webkit_user_script_unref};
  // Injected at document start in the top frame only, so the bridge exists before any page script
  // runs.
  webkit_user_content_manager_add_script(content.get(), bridge.get());
  add_test_page_scripts(content.get(), context);
  // A null world name means the page's default script world. Registering with reply is what makes
  // WebKit emit the with-reply signal connected below.
  webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), ipc_handler_name, nullptr);
  // The detail limits the connection to this handler's messages.
  std::string signal = std::string{"script-message-with-reply-received::"} + ipc_handler_name;
  g_signal_connect(content.get(), signal.c_str(), G_CALLBACK(on_script_message), self.get());

  GObjectPtr<WebKitSettings> settings{webkit_settings_new()};
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
  webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
  if (config.background_throttling_disabled) disable_background_throttling(settings.get());
  // Compositing on a software rasteriser costs far more than it saves: paint without it there.
  if (composites_in_software(read_renderer_facts())) {
    webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  configure_test_settings(settings.get());

  // is-controlled-by-automation is a construct-only property, so it has to be decided here, before
  // the view exists.
  const bool driven = is_automation_window(config.label);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "user-content-manager",
                                            content.get(), "settings", settings.get(), "is-controlled-by-automation",
                                            driven ? TRUE : FALSE, nullptr));
  // view_ is set before any handler can run, because on_destroyed and the destructor read it.
  self->view_ = view;
  if (driven) adopt_automation_view(view);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), self.get());
  // No user data is passed, because on_create refuses without looking at the window.
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), self.get());
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), self.get());

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  self->window_ = window;
  gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
  // An axis left unset gets 0 as its minimum or G_MAXINT as its maximum. For example, a max_width
  // of 800 alone gives a maximum hint of 800 by G_MAXINT.
  if (config.min_width || config.min_height) {
    GdkGeometry hints{};
    hints.min_width = config.min_width.value_or(0);
    hints.min_height = config.min_height.value_or(0);
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  if (config.max_width || config.max_height) {
    GdkGeometry hints{};
    hints.max_width = config.max_width.value_or(G_MAXINT);
    hints.max_height = config.max_height.value_or(G_MAXINT);
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MAX_SIZE);
  }
  if (config.center) gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(GTK_WINDOW(window), config.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window), config.decorations);
  if (config.background_color) apply_background(window, view, *config.background_color);
  if (context.default_window_icon) {
    const auto& icon = *context.default_window_icon;
    // Pixels are 8-bit RGBA rows with no padding, so the stride is width times 4. The pixbuf wraps
    // icon.rgba's bytes in place and, with no destroy function, never frees them.
    GObjectPtr<GdkPixbuf> pixbuf{gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                                          icon.height, icon.width * 4, nullptr, nullptr)};
    gtk_window_set_icon(GTK_WINDOW(window), pixbuf.get());
  }
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete_event), self.get());
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), self.get());
  g_signal_connect(window, "focus-in-event", G_CALLBACK(on_focus_in), self.get());
  g_signal_connect(window, "focus-out-event", G_CALLBACK(on_focus_out), self.get());

  // The page URL is the origin's text, a slash, and the configured path. An empty path loads the
  // origin with a trailing slash.
  auto url = context.origin.text() + "/" + config.url;
  webkit_web_view_load_uri(view, url.c_str());
  // A hidden window is still built and loaded. show_impl reveals it later.
  if (config.visible) gtk_widget_show_all(window);
  return self;
}

// Does nothing when GTK has already destroyed the window, which on_destroyed marks, or when
// window_ was never set. Otherwise every handler bound to this object is disconnected from the
// window, the content manager and the view first, so destroying the widget sends nothing back into
// an object being destroyed.
WebViewWindow::~WebViewWindow() {
  if (is_destroyed() || window_ == nullptr) return;
  g_signal_handlers_disconnect_by_data(window_, this);
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
  g_signal_handlers_disconnect_by_data(content, this);
  g_signal_handlers_disconnect_by_data(view_, this);
  gtk_widget_destroy(window_);
}

// Listeners see close_requested and may prevent it. The outcome is written back for the
// delete-event handler or close_impl.
void WebViewWindow::on_close_requested(bool& keep_open) {
  WindowEvent event{WindowEvent::Kind::close_requested};
  callbacks_.on_event(*this, event);
  keep_open = event.close_prevented();
}

// Marking the window destroyed makes the destructor skip its own teardown. Disconnecting the
// content manager and the view stops any later message, navigation or load signal from reaching
// this object.
void WebViewWindow::on_destroyed() {
  auto keep_alive = shared_from_this();  // listeners may drop the last other reference
  mark_destroyed();
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
  g_signal_handlers_disconnect_by_data(content, this);
  g_signal_handlers_disconnect_by_data(view_, this);
  WindowEvent event{WindowEvent::Kind::destroyed};
  callbacks_.on_event(*this, event);
}

void WebViewWindow::on_focus(bool focused) {
  // An attention request lasts until the user comes to the window.
  if (focused) gtk_window_set_urgency_hint(GTK_WINDOW(window_), FALSE);
  WindowEvent event{focused ? WindowEvent::Kind::focused : WindowEvent::Kind::blurred};
  callbacks_.on_event(*this, event);
}

// Forgets the key the previous document introduced. The key gates every command in
// on_page_message.
void WebViewWindow::on_document_committed() { top_frame_key_.forget(); }

// Steps run in order: size estimate, exact JSON length, admission, then parsing. A hello object
// with a string value introduces the key and is answered with null. A message that is not an
// object, or lacks a string cmd, gets "invalid message". A call the key refuses gets
// refused_caller_text. Anything else reaches on_invoke, with args defaulting to an empty object.
void WebViewWindow::on_page_message(JSCValue* value, std::function<void(CommandResult)> reply_to_page) {
  // A page that floods the channel must not hold the main thread: a call plainly too large is
  // refused before it is written out as JSON, any other once it has been, before it is read.
  const auto limit = calls_.limits().max_call_bytes;
  auto call_bytes = least_json_bytes(value, limit);
  GCharPtr json;
  // Only a message whose estimate is within the limit is converted. Beyond it, json stays empty
  // and admission sees the estimate, for example 5002 against 1000.
  if (call_bytes <= limit) {
    json.reset(jsc_value_to_json(value, 0));
    // The exact byte count replaces the estimate. A failed conversion counts as 0.
    call_bytes = json ? std::strlen(json.get()) : 0;
  }
  // An empty result from admit ends the call here. Any answer it needs is up to CallAdmission.
  auto admitted = calls_.admit(call_bytes, std::move(reply_to_page));
  if (!admitted) return;
  auto& reply = *admitted;
  // With exceptions off, bad text parses to a discarded value that fails every is_object check
  // below. Missing JSON parses as null.
  auto message = nlohmann::json::parse(json ? json.get() : "null", nullptr, false);
  if (message.is_object() && message.contains("hello") && message["hello"].is_string()) {
    top_frame_key_.introduce(message["hello"].get<std::string>());
    reply(nlohmann::json(nullptr));
    return;
  }
  if (!message.is_object() || !message.contains("cmd") || !message["cmd"].is_string()) {
    reply(std::unexpected{std::string{"invalid message"}});
    return;
  }
  if (!top_frame_key_.admits(message)) {
    reply(std::unexpected{refused_caller_text(message["cmd"].get<std::string>())});
    return;
  }
  Invocation invocation{.command = message["cmd"].get<std::string>(),
                        .args = message.value("args", nlohmann::json::object())};
  callbacks_.on_invoke(*this, std::move(invocation), Responder{std::move(reply)});
}

WindowResult WebViewWindow::show_impl() {
  // show_all also shows the web view child, which is otherwise left unshown.
  gtk_widget_show_all(window_);
  return {};
}

WindowResult WebViewWindow::hide_impl() {
  gtk_widget_hide(window_);
  return {};
}

WindowResult WebViewWindow::minimize_impl() {
  gtk_window_iconify(GTK_WINDOW(window_));
  return {};
}

WindowResult WebViewWindow::unminimize_impl() {
  gtk_window_deiconify(GTK_WINDOW(window_));
  return {};
}

WindowResult WebViewWindow::set_focus_impl() {
  gtk_window_present(GTK_WINDOW(window_));
  return {};
}

WindowResult WebViewWindow::request_user_attention_impl() {
  gtk_window_set_urgency_hint(GTK_WINDOW(window_), TRUE);
  return {};
}

bool WebViewWindow::is_visible_impl() const { return gtk_widget_get_visible(window_) != FALSE; }

// Before anything has loaded, WebKit reports no URI, and that becomes an empty string.
std::string WebViewWindow::url_impl() const {
  const char* uri = webkit_web_view_get_uri(view_);
  return uri != nullptr ? uri : "";
}

// No callback is given, so the script's result and any error are dropped. The script is passed by
// explicit length, so it need not be null-terminated.
WindowResult WebViewWindow::eval_impl(std::string_view script) {
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  return {};
}

// Goes through the same close_requested path as the user's close button. If the close is not
// prevented, destroying the widget fires destroy and so reaches on_destroyed.
WindowResult WebViewWindow::close_impl() {
  bool keep_open = false;
  on_close_requested(keep_open);
  if (!keep_open) gtk_widget_destroy(window_);
  return {};
}

}  // namespace morvendel::framework::gtk
