#include "shell/assembly.hpp"

#include <pthread.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "context/app_context.hpp"
#include "context/deployment.hpp"
#include "framework/plugins/core_plugin.hpp"
#include "framework/plugins/opener_plugin.hpp"
#include "framework/plugins/process_plugin.hpp"
#include "framework/plugins/single_instance_plugin.hpp"
#include "framework/plugins/updater_plugin.hpp"
#include "framework/system/fatal.hpp"
#include "framework/system/own_process.hpp"
#include "shell/leaving.hpp"
#include "shell/main_window.hpp"
#include "shell/setup.hpp"
#include "shell/state.hpp"

namespace morvendel::shell {
namespace {

// The context thread's task: owns the table reference, leaves the context for the join.
struct ContextThreadTask {
  const embed::FileTable* files;
  std::optional<framework::AppContext> context;
};

void* context_thread_main(void* data) {
  auto& task = *static_cast<ContextThreadTask*>(data);
  task.context = context::build_app_context(*task.files);
  return nullptr;
}

std::size_t stack_size_to_request() {
#ifdef MORVENDEL_TEST_HOOKS
  // Lets a test make the thread's creation really fail.
  if (const char* fail = std::getenv("MORVENDEL_TEST_IMPOSSIBLE_STACK"); fail != nullptr && fail[0] == '1') {
    return std::numeric_limits<std::size_t>::max() / 2;
  }
#endif
  return context_thread_stack_size;
}

std::unique_ptr<framework::plugins::SingleInstancePlugin> single_instance_guard() {
#ifdef MORVENDEL_TEST_HOOKS
  // Lets a test put a folder of its own in place of the temporary folder that every user shares,
  // so that what stands at the guard's name there is the test's alone.
  if (const char* temp = std::getenv("MORVENDEL_TEST_TEMP_ROOT"); temp != nullptr && temp[0] == '/') {
    auto places = framework::plugins::default_instance_places(deployment::app_identifier);
    places.temp_root = temp;
    return std::make_unique<framework::plugins::SingleInstancePlugin>(on_second_instance, framework::end_process_now,
                                                                      std::move(places));
  }
#endif
  return std::make_unique<framework::plugins::SingleInstancePlugin>(on_second_instance);
}

}  // namespace

framework::Builder assemble_application(const CommandDispatcher& commands) {
  framework::Builder builder;
  builder.plugins(framework::plugins::core_plugins());
  builder.plugin(single_instance_guard())
      .plugin(std::make_unique<framework::plugins::OpenerPlugin>())
      .plugin(std::make_unique<framework::plugins::UpdaterPlugin>())
      .plugin(std::make_unique<framework::plugins::ProcessPlugin>());
  builder.manage(std::make_unique<Game>()).manage(std::make_unique<Leaving>()).manage(std::make_unique<Background>());
  builder.setup(setup_app);
  builder.invoke_handler([&commands](const framework::AppHandle& app, const framework::Invocation& invocation,
                                     const framework::Responder& responder) {
    return commands.dispatch_command(app, invocation, responder);
  });
  builder.on_window_event(on_main_window_event);
  return builder;
}

framework::AppContext build_context_on_thread(const embed::FileTable& files) {
  ContextThreadTask task{&files, std::nullopt};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_t thread;
  bool started = pthread_attr_setstacksize(&attributes, stack_size_to_request()) == 0 &&
                 pthread_create(&thread, &attributes, context_thread_main, &task) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) framework::fatal("unable to create thread with 8MiB stack");
  pthread_setname_np(thread, "app-context");
  pthread_join(thread, nullptr);
  return std::move(*task.context);
}

}  // namespace morvendel::shell
