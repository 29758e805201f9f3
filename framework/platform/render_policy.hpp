#pragma once
#include <optional>
#include <string>
#include <vector>

namespace morvendel::framework {

// Whether the web view should composite with the GPU. Where its compositor would run on a
// software rasteriser (llvmpipe, softpipe, or no GPU at all), compositing costs hundreds of
// megabytes and seconds before the first frame shows, and painting without it is faster; on a
// real GPU the web view's own default stays.
struct RendererFacts {
  // LIBGL_ALWAYS_SOFTWARE, as set in the environment.
  std::optional<std::string> libgl_always_software;
  // GALLIUM_DRIVER, as set in the environment.
  std::optional<std::string> gallium_driver;
  // The kernel driver behind each DRM render node (/dev/dri/renderD*) this user can open.
  std::vector<std::string> render_node_drivers;
};

// True when the web view would composite in software, so compositing should be off.
bool composites_in_software(const RendererFacts& facts);

// The facts of this machine and process: the environment and /sys/class/drm.
RendererFacts read_renderer_facts();

}  // namespace morvendel::framework
