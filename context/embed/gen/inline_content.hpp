#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvendel::embed {

struct InlineContent {
  std::vector<std::string> scripts;  // bodies of <script> elements without a src attribute
  std::vector<std::string> styles;   // bodies of <style> elements
};

// The inline script and style bodies of an HTML page, in document order, exactly as a browser
// hashes them (raw text, line ends made LF). Markup inside comments is not content.
InlineContent find_inline_content(std::string_view html);

}  // namespace morvendel::embed
