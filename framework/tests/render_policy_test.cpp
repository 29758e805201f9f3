// When the web view composites without the GPU: the decision over a machine's facts.
#include <gtest/gtest.h>

#include "framework/platform/render_policy.hpp"

namespace morvendel::framework {
namespace {

struct Case {
  const char* name;
  RendererFacts facts;
  bool software;
};

class RenderPolicy : public testing::TestWithParam<Case> {};

TEST_P(RenderPolicy, TellsSoftwareCompositingFromAGpu) {
  EXPECT_EQ(composites_in_software(GetParam().facts), GetParam().software);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, RenderPolicy,
    testing::Values(
        Case{"NoRenderNodeAtAll", {{}, {}, {}}, true},
        Case{"AnIntelGpu", {{}, {}, {"i915"}}, false},
        Case{"AnAmdGpuBesideAVirtualNode", {{}, {}, {"vgem", "amdgpu"}}, false},
        Case{"OnlyNodesWithout3d", {{}, {}, {"vgem", "vkms"}}, true},
        Case{"ANodeWhoseDriverCannotBeRead", {{}, {}, {""}}, false},
        Case{"SoftwareGlForcedOnAGpu", {{"1"}, {}, {"i915"}}, true},
        Case{"SoftwareGlSwitchedOff", {{"0"}, {}, {"i915"}}, false},
        Case{"SoftwareGlSetEmpty", {{""}, {}, {"nouveau"}}, false},
        Case{"LlvmpipeChosen", {{}, {"llvmpipe"}, {"amdgpu"}}, true},
        Case{"SoftpipeChosen", {{}, {"softpipe"}, {"amdgpu"}}, true},
        Case{"AHardwareGalliumDriverChosen", {{}, {"radeonsi"}, {"amdgpu"}}, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace morvendel::framework
