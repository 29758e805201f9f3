#include "framework/plugins/updater_plugin.hpp"

#include <sodium.h>

#include <mutex>
#include <optional>
#include <thread>

#include "framework/app/app.hpp"
#include "framework/channel/page_channel.hpp"
#include "framework/plugins/updater/http_fetch.hpp"
#include "framework/plugins/updater/install_effects.hpp"
#include "framework/plugins/updater/manifest.hpp"
#include "framework/plugins/updater/minisign.hpp"
#include "framework/plugins/updater/package_file.hpp"
#include "framework/plugins/updater/settings.hpp"
#include "framework/plugins/updater/signed_release.hpp"

namespace morvendel::framework::plugins {

using namespace updater;

namespace {

constexpr std::string_view check_command = "plugin:updater|check";
constexpr std::string_view install_command = "plugin:updater|download_and_install";

Version running_version(const AppHandle& app) {
  const auto& version = app.context().version;
  Version running;
  running.major = version.major;
  running.minor = version.minor;
  running.patch = version.patch;
  return running;
}

nlohmann::json describe(const Release& release, const Version& current) {
  return {
      {"version", release.version.text()},
      {"currentVersion", current.text()},
      {"date", release.pub_date ? nlohmann::json(*release.pub_date) : nlohmann::json(nullptr)},
      {"body", release.notes ? nlohmann::json(*release.notes) : nlohmann::json(nullptr)},
  };
}

}  // namespace

// What the last check offered: download_and_install installs it.
struct OfferedUpdate {
  Version version;
  PlatformPackage package;
};

struct UpdaterPlugin::Shared {
  std::shared_ptr<InstallEffects> effects;
  TransportPolicy policy;
  UpdaterLimits limits;
  std::expected<UpdaterSettings, std::string> settings = std::unexpected{std::string{"the updater is not set up"}};

  std::mutex offered_mutex;
  std::optional<OfferedUpdate> offered;

  void check(const Version& current, const Responder& responder);
  void download_and_install(const OfferedUpdate& update, const Version& current, const PageChannel& channel,
                            const Responder& responder);
  // Streams the package into `file` and checks its signature; nothing here makes it runnable.
  std::expected<void, std::string> fetch_verified(const OfferedUpdate& update, const Version& current,
                                                  const PageChannel& channel, PackageFile& file);
};

void UpdaterPlugin::Shared::check(const Version& current, const Responder& responder) {
  std::expected<Release, std::string> release = std::unexpected{std::string{"no update endpoint answered"}};
  for (const auto& endpoint : settings->endpoints) {
    auto text = fetch_text(endpoint, policy, limits.manifest_bytes, limits.deadline);
    release = text ? parse_manifest(*text) : std::unexpected{text.error()};
    if (release) break;
  }
  if (!release) return responder.respond(std::unexpected{release.error()});

  if (release->version <= current) return responder.respond(nlohmann::json(nullptr));
  auto package = package_for(*release, update_target());
  if (!package) return responder.respond(std::unexpected{package.error()});
  if (auto allowed = check_update_url(package->url, policy); !allowed) {
    return responder.respond(std::unexpected{allowed.error()});
  }
  {
    std::lock_guard lock{offered_mutex};
    offered = OfferedUpdate{release->version, *package};
  }
  responder.respond(describe(*release, current));
}

std::expected<void, std::string> UpdaterPlugin::Shared::fetch_verified(const OfferedUpdate& update,
                                                                        const Version& current,
                                                                        const PageChannel& channel,
                                                                        PackageFile& file) {
  auto signature = decode_signature(update.package.signature);
  if (!signature) return std::unexpected{"the update was refused: " + signature.error()};

  DownloadObserver observer{
      .started =
          [&](std::optional<std::uint64_t> length) {
            nlohmann::json data = nlohmann::json::object();
            if (length) data["contentLength"] = *length;
            channel.send({{"event", "Started"}, {"data", data}});
          },
      .chunk = [&](std::size_t length) { channel.send({{"event", "Progress"}, {"data", {{"chunkLength", length}}}}); },
  };
  FileDigest digest;
  BodySink keep = [&](std::span<const std::uint8_t> piece) {
    digest.update(piece);
    return file.append(piece);
  };
  if (auto fetched = download(update.package.url, policy, limits.package_bytes, limits.deadline, observer, keep);
      !fetched) {
    return std::unexpected{fetched.error()};
  }
  channel.send({{"event", "Finished"}});

  std::expected<void, std::string> verified;
  if (signature->algorithm == Signature::Algorithm::prehashed) {
    verified = verify_digest(settings->public_key, *signature, digest.finish());
  } else {
    verified = file.with_content([&](std::span<const std::uint8_t> content) {
      return verify(settings->public_key, *signature, content);
    });
  }
  if (verified) verified = check_signed_version(signature->trusted_comment, update.version, current);
  if (!verified) return std::unexpected{"the update was refused: " + verified.error()};
  return {};
}

void UpdaterPlugin::Shared::download_and_install(const OfferedUpdate& update, const Version& current,
                                                 const PageChannel& channel, const Responder& responder) {
  auto file = PackageFile::create();
  if (!file) return responder.respond(std::unexpected{file.error()});
  // A package that fails here is removed with `file`, never having been runnable.
  if (auto fetched = fetch_verified(update, current, channel, *file); !fetched) {
    return responder.respond(std::unexpected{fetched.error()});
  }
  auto installer = std::move(*file).make_runnable();
  if (!installer) return responder.respond(std::unexpected{installer.error()});
  if (auto started = effects->start_installer(*installer, settings->installer_arguments); !started) {
    std::error_code ignored;
    std::filesystem::remove(installer->path, ignored);
    return responder.respond(std::unexpected{started.error()});
  }
  // The page's call stays unanswered: the program ends here, and the installer replaces it.
  effects->end_process(0);
}

UpdaterPlugin::UpdaterPlugin() : UpdaterPlugin{std::make_shared<SystemInstallEffects>(), build_transport_policy()} {}

UpdaterPlugin::UpdaterPlugin(std::shared_ptr<InstallEffects> effects, TransportPolicy policy, UpdaterLimits limits)
    : shared_{std::make_shared<Shared>()} {
  shared_->effects = std::move(effects);
  shared_->policy = policy;
  shared_->limits = limits;
}

UpdaterPlugin::~UpdaterPlugin() = default;

std::expected<void, std::string> UpdaterPlugin::setup(const AppHandle& app) {
  init_http();
  if (sodium_init() < 0) return std::unexpected{std::string{"the signature library could not start"}};
  // A download cut short by a kill, or an installer that has run: the folder is read off the
  // main thread, which does not wait for it.
  try {
    clean_up_ = std::jthread{remove_stale_packages};
  } catch (const std::system_error&) {
    // Left for the next start.
  }
  // A missing or broken configuration is answered to each call, so that the rest of the program runs.
  shared_->settings = read_updater_settings(app.context().plugin_settings, shared_->policy);
  return {};
}

bool UpdaterPlugin::invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) {
  bool is_check = invocation.command == check_command;
  if (!is_check && invocation.command != install_command) return false;
  if (!shared_->settings) {
    responder.respond(std::unexpected{shared_->settings.error()});
    return true;
  }

  std::function<void()> work;
  if (is_check) {
    work = [shared = shared_, current = running_version(app), responder] { shared->check(current, responder); };
  } else {
    // The page's progress channel, named by the number under `onEvent`.
    auto channel = PageChannel::from_args(app, invocation, "onEvent");
    if (!channel) {
      responder.respond(std::unexpected{channel.error()});
      return true;
    }
    std::optional<OfferedUpdate> update;
    {
      std::lock_guard lock{shared_->offered_mutex};
      update = shared_->offered;
    }
    if (!update) {
      responder.respond(std::unexpected{std::string{"no update has been offered"}});
      return true;
    }
    work = [shared = shared_, update = std::move(*update), current = running_version(app),
            channel = std::move(*channel), responder] {
      shared->download_and_install(update, current, channel, responder);
    };
  }

  // Network work never runs on the main thread; the responder answers from the worker. The worker
  // holds no strong handle, so the application never waits for it.
  try {
    std::thread{std::move(work)}.detach();
  } catch (const std::system_error& error) {
    responder.respond(std::unexpected{"could not start the updater's worker: " + std::string{error.what()}});
  }
  return true;
}

}  // namespace morvendel::framework::plugins
