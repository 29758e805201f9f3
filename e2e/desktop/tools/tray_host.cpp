// A stand-in for a desktop's tray: owns org.kde.StatusNotifierWatcher on the session bus, so
// that the program's tray icon registers, and lets a test script look at the icon and its menu
// and choose menu items. Commands on standard input, one answer (JSON) per line on standard output:
//   item             {"bus": ..., "path": ...} of the registered icon, or null
//   props            the icon's properties (Id, Title, Status, IconName, IconThemePath, Menu)
//   menu             the menu's entries: [{"id", "label", "enabled", "type"}]
//   click <label>    chooses the entry with that label: {"clicked": id} or {"error": ...}
// Started as `tray_host hold`, it is a slow host: it keeps each question whether a host is
// registered unanswered until told so:
//   held             {"held": n}, the questions waiting for an answer
//   answer           answers them and every later one at once: {"answered": n}
#include <gio/gio.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr const char* watcher_xml = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>)";

struct Item {
  std::string bus;
  std::string path;
};

GDBusConnection* bus = nullptr;
std::optional<Item> item;
bool holding = false;
std::vector<GDBusMethodInvocation*> held_questions;

void answer(const nlohmann::json& value) {
  std::cout << value.dump() << std::endl;
}

GVariant* on_get_property(GDBusConnection*, const char*, const char*, const char*, const char* property, GError**,
                          gpointer) {
  if (g_strcmp0(property, "IsStatusNotifierHostRegistered") == 0) return g_variant_new_boolean(TRUE);
  if (g_strcmp0(property, "ProtocolVersion") == 0) return g_variant_new_int32(0);
  GVariantBuilder items;
  g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
  if (item) g_variant_builder_add(&items, "s", (item->bus + item->path).c_str());
  return g_variant_builder_end(&items);
}

void answer_question(GDBusMethodInvocation* invocation) {
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", g_variant_new_boolean(TRUE)));
}

// The properties are served by hand, so that a question can wait for its answer.
void on_properties(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation) {
  if (g_strcmp0(method, "Get") == 0) {
    const char* property = nullptr;
    g_variant_get(parameters, "(&s&s)", nullptr, &property);
    if (g_strcmp0(property, "IsStatusNotifierHostRegistered") != 0) {
      GVariant* value = on_get_property(nullptr, nullptr, nullptr, nullptr, property, nullptr, nullptr);
      return g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
    }
    if (holding) return held_questions.push_back(invocation);
    return answer_question(invocation);
  }
  if (g_strcmp0(method, "GetAll") == 0) {
    GVariantBuilder all;
    g_variant_builder_init(&all, G_VARIANT_TYPE("a{sv}"));
    for (const char* property : {"RegisteredStatusNotifierItems", "IsStatusNotifierHostRegistered", "ProtocolVersion"}) {
      g_variant_builder_add(&all, "{sv}", property,
                            on_get_property(nullptr, nullptr, nullptr, nullptr, property, nullptr, nullptr));
    }
    return g_dbus_method_invocation_return_value(invocation, g_variant_new("(a{sv})", &all));
  }
  g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_PROPERTY_READ_ONLY, "read only");
}

void on_method(GDBusConnection*, const char* sender, const char*, const char* interface, const char* method,
               GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  if (g_strcmp0(interface, "org.freedesktop.DBus.Properties") == 0) return on_properties(method, parameters, invocation);
  if (g_strcmp0(method, "RegisterStatusNotifierItem") == 0) {
    const char* service = nullptr;
    g_variant_get(parameters, "(&s)", &service);
    // Items register either their bus name or their object path.
    if (service[0] == '/') {
      item = Item{sender, service};
    } else {
      item = Item{service, "/StatusNotifierItem"};
    }
    std::string registered = item->bus + item->path;
    g_dbus_connection_emit_signal(bus, nullptr, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                                  "StatusNotifierItemRegistered", g_variant_new("(s)", registered.c_str()), nullptr);
  }
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* call(const Item& target, const char* interface, const char* method, GVariant* arguments, std::string& error) {
  GError* raw = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(bus, target.bus.c_str(), target.path.c_str(), interface, method,
                                                arguments, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &raw);
  if (raw != nullptr) {
    error = raw->message;
    g_error_free(raw);
  }
  return reply;
}

nlohmann::json to_json(GVariant* value) {
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) || g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH)) {
    return g_variant_get_string(value, nullptr);
  }
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN)) return static_cast<bool>(g_variant_get_boolean(value));
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32)) return g_variant_get_int32(value);
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) return g_variant_get_uint32(value);
  return nullptr;
}

void show_props() {
  if (!item) return answer(nullptr);
  std::string error;
  GVariant* reply = call(*item, "org.freedesktop.DBus.Properties", "GetAll",
                         g_variant_new("(s)", "org.kde.StatusNotifierItem"), error);
  if (reply == nullptr) return answer({{"error", error}});
  GVariantIter* properties = nullptr;
  g_variant_get(reply, "(a{sv})", &properties);
  nlohmann::json result = nlohmann::json::object();
  const char* name = nullptr;
  GVariant* value = nullptr;
  while (g_variant_iter_loop(properties, "{&sv}", &name, &value)) result[name] = to_json(value);
  g_variant_iter_free(properties);
  g_variant_unref(reply);
  answer(result);
}

std::optional<Item> menu_object() {
  if (!item) return std::nullopt;
  std::string error;
  GVariant* reply = call(*item, "org.freedesktop.DBus.Properties", "Get",
                         g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Menu"), error);
  if (reply == nullptr) return std::nullopt;
  GVariant* path = nullptr;
  g_variant_get(reply, "(v)", &path);
  Item menu{item->bus, g_variant_get_string(path, nullptr)};
  g_variant_unref(path);
  g_variant_unref(reply);
  return menu;
}

nlohmann::json menu_entries(std::string& error) {
  auto menu = menu_object();
  if (!menu) {
    error = "no menu";
    return nullptr;
  }
  const gchar* all_properties[] = {nullptr};
  GVariant* reply =
      call(*menu, "com.canonical.dbusmenu", "GetLayout", g_variant_new("(ii^as)", 0, -1, all_properties), error);
  if (reply == nullptr) return nullptr;
  GVariant* layout = g_variant_get_child_value(reply, 1);
  GVariant* children = g_variant_get_child_value(layout, 2);
  nlohmann::json entries = nlohmann::json::array();
  for (gsize i = 0; i < g_variant_n_children(children); ++i) {
    GVariant* boxed = g_variant_get_child_value(children, i);
    GVariant* child = g_variant_get_variant(boxed);
    gint32 id = 0;
    GVariant* properties = nullptr;
    g_variant_get_child(child, 0, "i", &id);
    properties = g_variant_get_child_value(child, 1);
    nlohmann::json entry{{"id", id}, {"label", ""}, {"enabled", true}, {"visible", true}, {"type", "standard"}};
    GVariantIter iter;
    g_variant_iter_init(&iter, properties);
    const char* name = nullptr;
    GVariant* value = nullptr;
    while (g_variant_iter_loop(&iter, "{&sv}", &name, &value)) {
      auto converted = to_json(value);
      if (!converted.is_null()) entry[name] = converted;
    }
    entries.push_back(entry);
    g_variant_unref(properties);
    g_variant_unref(child);
    g_variant_unref(boxed);
  }
  g_variant_unref(children);
  g_variant_unref(layout);
  g_variant_unref(reply);
  return entries;
}

void show_menu() {
  std::string error;
  auto entries = menu_entries(error);
  if (entries.is_null()) return answer({{"error", error}});
  answer(entries);
}

void click(const std::string& label) {
  std::string error;
  auto entries = menu_entries(error);
  if (entries.is_null()) return answer({{"error", error}});
  for (const auto& entry : entries) {
    if (entry["label"] != label) continue;
    auto menu = menu_object();
    int id = entry["id"].get<int>();
    GVariant* reply = call(*menu, "com.canonical.dbusmenu", "Event",
                           g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u), error);
    if (reply == nullptr) return answer({{"error", error}});
    g_variant_unref(reply);
    return answer({{"clicked", id}});
  }
  answer({{"error", "no entry labelled " + label}});
}

gboolean on_command(GIOChannel* channel, GIOCondition, gpointer loop) {
  gchar* raw = nullptr;
  if (g_io_channel_read_line(channel, &raw, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }
  std::string line{raw};
  g_free(raw);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line == "item") {
    answer(item ? nlohmann::json{{"bus", item->bus}, {"path", item->path}} : nlohmann::json(nullptr));
  } else if (line == "props") {
    show_props();
  } else if (line == "menu") {
    show_menu();
  } else if (line.starts_with("click ")) {
    click(line.substr(6));
  } else if (line == "held") {
    answer({{"held", held_questions.size()}});
  } else if (line == "answer") {
    holding = false;
    for (auto* question : held_questions) answer_question(question);
    answer({{"answered", held_questions.size()}});
    held_questions.clear();
  } else {
    answer({{"error", "unknown command " + line}});
  }
  return G_SOURCE_CONTINUE;
}

void on_name_acquired(GDBusConnection*, const char*, gpointer) { answer("ready"); }

void on_name_lost(GDBusConnection*, const char* name, gpointer) {
  std::fprintf(stderr, "tray_host: cannot own %s\n", name);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  holding = argc > 1 && std::string{argv[1]} == "hold";
  GError* error = nullptr;
  bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "tray_host: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(watcher_xml, nullptr);
  // Without property handlers GDBus hands the property calls to on_method.
  static const GDBusInterfaceVTable vtable{on_method, nullptr, nullptr, {}};
  g_dbus_connection_register_object(bus, "/StatusNotifierWatcher", node->interfaces[0], &vtable, nullptr, nullptr,
                                    nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", G_BUS_NAME_OWNER_FLAGS_NONE, on_name_acquired,
                               on_name_lost, nullptr, nullptr);
  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), on_command, loop);
  g_main_loop_run(loop);
  return 0;
}
