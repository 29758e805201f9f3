#include "context/embed/gen/inline_content.hpp"

#include <gtest/gtest.h>

#include "context/embed/gen/content_digest.hpp"

namespace morvendel::embed {
namespace {

struct InlineCase {
  const char* name;
  std::string_view html;
  std::vector<std::string> scripts;
  std::vector<std::string> styles;
};

TEST(InlineContent, FindsTheBodiesABrowserWouldHash) {
  const InlineCase cases[] = {
      {"external module script only",
       "<head><script type=\"module\" crossorigin src=\"./assets/index.js\"></script>"
       "<link rel=\"stylesheet\" href=\"./assets/index.css\"></head>",
       {},
       {}},
      {"inline script", "<body><script>alert(1)</script></body>", {"alert(1)"}, {}},
      {"inline style", "<style>body { color: red }</style>", {}, {"body { color: red }"}},
      {"both, in document order",
       "<script>a()</script><style>p{}</style><script>b()</script>",
       {"a()", "b()"},
       {"p{}"}},
      {"letter case of tags", "<SCRIPT>x()</Script ><Style>q{}</STYLE>", {"x()"}, {"q{}"}},
      {"inside a comment", "<!-- <script>evil()</script> --><p>", {}, {}},
      {"quoted > in an attribute", "<script data-note=\"a>b\">run()</script>", {"run()"}, {}},
      {"src-like attribute is not src", "<script data-src=\"x.js\">y()</script>", {"y()"}, {}},
      {"unquoted src", "<script src=x.js></script>", {}, {}},
      {"empty inline script", "<script></script>", {""}, {}},
      {"a longer tag name is no script", "<scripts>no</scripts><styled>no</styled>", {}, {}},
      {"closing tag text inside a string",
       "<script>let s = '</scr' + 'ipt>';</script>",
       {"let s = '</scr' + 'ipt>';"},
       {}},
      {"line ends become LF", "<script>a\r\nb\rc</script>", {"a\nb\nc"}, {}},
      {"unclosed script runs to the end", "<script>tail()", {"tail()"}, {}},
  };
  for (const InlineCase& c : cases) {
    const InlineContent found = find_inline_content(c.html);
    EXPECT_EQ(found.scripts, c.scripts) << c.name;
    EXPECT_EQ(found.styles, c.styles) << c.name;
  }
}

TEST(ContentDigest, IsAQuotedSha256SourceOf53Characters) {
  EXPECT_EQ(sha256_source(std::string_view{}),
            "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  const std::string alert = sha256_source(std::string_view{"alert(1)"});
  EXPECT_EQ(alert, "'sha256-bhHHL3z2vDgxUt0W3dWQOrprscmda2Y5pLsLg4GF+pI='");
  EXPECT_EQ(alert.size(), 53u);
}

TEST(ContentDigest, LineEndsBecomeLf) {
  EXPECT_EQ(with_lf_line_ends("a\r\nb\rc\nd\r"), "a\nb\nc\nd\n");
  EXPECT_EQ(with_lf_line_ends("\r\n\r\n"), "\n\n");
}

}  // namespace
}  // namespace morvendel::embed
