#include "context/embed/gen/inline_content.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "context/embed/gen/content_digest.hpp"

namespace morvendel::embed {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

// Where `name` starts as a tag name at `at` ("<script" followed by a space, "/" or ">").
bool tag_name_at(std::string_view html, std::size_t at, std::string_view name) {
  if (at + name.size() > html.size()) return false;
  if (!equals_ignoring_case(html.substr(at, name.size()), name)) return false;
  const std::size_t after = at + name.size();
  return after == html.size() || is_space(html[after]) || html[after] == '/' || html[after] == '>';
}

struct OpeningTag {
  std::size_t end;  // just past its ">"
  bool has_src;
};

// Reads the attributes after a tag name, honouring quotes, up to the closing ">".
std::optional<OpeningTag> read_opening_tag(std::string_view html, std::size_t at) {
  bool has_src = false;
  std::size_t i = at;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '>') return OpeningTag{i + 1, has_src};
    if (is_space(c) || c == '/') {
      ++i;
      continue;
    }
    const std::size_t name_start = i;
    while (i < html.size() && !is_space(html[i]) && html[i] != '=' && html[i] != '>' &&
           html[i] != '/') {
      ++i;
    }
    if (equals_ignoring_case(html.substr(name_start, i - name_start), "src")) has_src = true;
    while (i < html.size() && is_space(html[i])) ++i;
    if (i >= html.size() || html[i] != '=') continue;
    ++i;
    while (i < html.size() && is_space(html[i])) ++i;
    if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
      const std::size_t close = html.find(html[i], i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      i = close + 1;
    } else {
      while (i < html.size() && !is_space(html[i]) && html[i] != '>') ++i;
    }
  }
  return std::nullopt;
}

std::size_t find_closing_tag(std::string_view html, std::size_t from, std::string_view name) {
  for (std::size_t at = html.find("</", from); at != std::string_view::npos;
       at = html.find("</", at + 2)) {
    if (tag_name_at(html, at + 2, name)) return at;
  }
  return std::string_view::npos;
}

}  // namespace

InlineContent find_inline_content(std::string_view html) {
  InlineContent found;
  std::size_t at = 0;
  while ((at = html.find('<', at)) != std::string_view::npos) {
    if (html.substr(at, 4) == "<!--") {
      const std::size_t end = html.find("-->", at + 4);
      if (end == std::string_view::npos) break;
      at = end + 3;
      continue;
    }
    const bool is_script = tag_name_at(html, at + 1, "script");
    const bool is_style = !is_script && tag_name_at(html, at + 1, "style");
    if (!is_script && !is_style) {
      ++at;
      continue;
    }
    const std::string_view name = is_script ? "script" : "style";
    const auto tag = read_opening_tag(html, at + 1 + name.size());
    if (!tag) break;
    const std::size_t close = find_closing_tag(html, tag->end, name);
    const std::size_t body_end = close == std::string_view::npos ? html.size() : close;
    std::string body = with_lf_line_ends(html.substr(tag->end, body_end - tag->end));
    if (is_style) {
      found.styles.push_back(std::move(body));
    } else if (!tag->has_src) {
      found.scripts.push_back(std::move(body));
    }
    if (close == std::string_view::npos) break;
    at = close;
  }
  return found;
}

}  // namespace morvendel::embed
