/*
 * Runs tables of cases through the pure checks in vault_rules: known realm names, sign-in keys,
 * display names and the stored accounts document. `check_rule` runs each table and names the
 * failing case; the accounts cases are built from `doc_with` and `account`, with `doc_of_size`
 * padding a document to an exact byte count. One test reads a JSON table of display names from the
 * file named by `MORVENDEL_DISPLAY_NAME_CASES`, turning UTF-16 unit lists into bytes with
 * `lenient_utf8`, so that names JSON text cannot carry can still be tested.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/commands/vault_rules.hpp"

namespace morvendel::shell {
namespace {

const std::string good_key(64, 'a');
// Contains all sixteen lower-case hex digits, unlike `good_key`.
const std::string other_key = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

struct Case {
  const char* what;
  std::string text;
  bool valid;
};

void check_rule(bool (*rule)(std::string_view), const std::vector<Case>& cases) {
  // The failure message gives the case's description and its text.
  for (const auto& c : cases) EXPECT_EQ(rule(c.text), c.valid) << c.what << ": " << c.text;
}

TEST(VaultRules, KnownRealmIsExactlyMainOrTest) {
  // The NUL case keeps its fifth byte because the string is built with an explicit length, so a
  // check that stopped at the NUL would wrongly accept it.
  check_rule(is_known_realm, {
                                 {"main", "main", true},
                                 {"test", "test", true},
                                 {"capital", "Main", false},
                                 {"trailing blank", "main ", false},
                                 {"leading blank", " test", false},
                                 {"cut short", "mai", false},
                                 {"empty", "", false},
                                 {"with a NUL", std::string{"main\0", 5}, false},
                             });
}

TEST(VaultRules, SigninKeyIs64LowerCaseHexDigits) {
  // Exactly 64 characters from 0-9 and a-f; one capital or one letter past f anywhere is enough to
  // refuse.
  check_rule(is_valid_signin_key, {
                                      {"all a", good_key, true},
                                      {"every digit", other_key, true},
                                      {"63 digits", std::string(63, 'a'), false},
                                      {"65 digits", std::string(65, 'a'), false},
                                      {"capital hex", std::string(64, 'A'), false},
                                      {"one capital", std::string(63, 'a') + "F", false},
                                      {"g", std::string(63, 'a') + "g", false},
                                      {"three characters", "abc", false},
                                      {"empty", "", false},
                                  });
}

TEST(VaultRules, DisplayNameCountsCharactersAndRefusesControls) {
  std::string sixty_three_e_acute;
  for (int i = 0; i < 63; ++i) sixty_three_e_acute += "\xC3\xA9";  // 126 bytes, 63 characters
  // Here no trimming happens, and empty is accepted. C0 controls, DEL and C1 controls
  // (U+0080–U+009F) are refused, U+00A0 is accepted, and a byte that is not valid UTF-8 is
  // refused.
  check_rule(is_valid_display_name, {
                                        {"empty", "", true},
                                        {"63 characters", std::string(63, 'x'), true},
                                        {"64 characters", std::string(64, 'x'), false},
                                        {"63 two-byte characters", sixty_three_e_acute, true},
                                        {"64 two-byte characters", sixty_three_e_acute + "\xC3\xA9", false},
                                        {"leading blank", " Aria", true},
                                        {"U+001F", "a\x1F", false},
                                        {"tab", "a\tb", false},
                                        {"U+007F", "a\x7F", false},
                                        {"U+0085", "a\xC2\x85", false},
                                        {"U+009F", "a\xC2\x9F", false},
                                        {"U+00A0", "a\xC2\xA0", true},
                                        {"emoji", "\xF0\x9F\x90\x89 Drake", true},
                                        {"not UTF-8", "a\xFF", false},
                                    });
}

// The bytes a lenient encoder makes of UTF-16 units: a pair becomes its four-byte character, a
// surrogate that stands alone its own three bytes (which are not UTF-8).
std::string lenient_utf8(const std::vector<char16_t>& units) {
  std::string bytes;
  // Encodes one code point in one to four UTF-8 bytes by its range; for example U+00E9 gives 0xC3
  // 0xA9.
  auto put = [&bytes](char32_t c) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    char16_t unit = units[i];
    // A pair is a high surrogate (D800–DBFF) immediately followed by a low one (DC00–DFFF); a high
    // unit at the end or before anything else stays alone.
    bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] <= 0xDFFF;
    if (pair) {
      // The second unit is consumed here; D83D DC09 gives 0x10000 + (0x3D << 10) + 0x09 = 0x1F409,
      // written as F0 9F 90 89.
      put(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else {
      // A lone surrogate goes through the three-byte branch; D800 becomes ED A0 80.
      put(unit);
    }
  }
  return bytes;
}

// The client's tests run the same table through its own rules: both sides count alike. A name that
// JSON text cannot carry to every reader (a lone surrogate) is given as its UTF-16 units.
TEST(VaultRules, DisplayNamesOfTheSharedTable) {
  // The path comes from the macro, which the build has to define.
  std::ifstream file{MORVENDEL_DISPLAY_NAME_CASES};
  ASSERT_TRUE(file) << MORVENDEL_DISPLAY_NAME_CASES;
  auto cases = nlohmann::json::parse(file);
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    // A case with `units` uses those and ignores any `name`.
    auto name = c.contains("units") ? lenient_utf8(c.at("units").get<std::vector<char16_t>>())
                                    : c.at("name").get<std::string>();
    EXPECT_EQ(is_valid_display_name(name), c.at("displayName").get<bool>()) << c.at("what").get<std::string>();
  }
}

// The accounts text is spliced in raw, so a test can place malformed elements in an otherwise
// valid document.
std::string doc_with(const std::string& accounts) { return R"({"v":2,"accounts":[)" + accounts + "]}"; }
std::string account(const std::string& name, const std::string& key = good_key, const std::string& used = "1") {
  return R"({"name":")" + name + R"(","key":")" + key + R"(","used":)" + used + "}";
}

// A valid document of exactly `size` bytes, padded with white space after the value.
std::string doc_of_size(std::size_t size) {
  // Spaces follow the closing brace, so the value stays valid while the byte count grows to
  // `size`.
  auto doc = doc_with(account("Aria"));
  return doc + std::string(size - doc.size(), ' ');
}

TEST(VaultRules, AccountsDocument) {
  auto five = account("a") + "," + account("b") + "," + account("c") + "," + account("d") + "," + account("e");
  // The rules shown here: at most 1200 bytes, padding included; at most five accounts; `v` written
  // exactly as the integer 2; extra members allowed; repeated names and keys allowed; `used` any
  // well-formed number, even beyond a double's range; nothing but white space before or after the
  // value, so a NUL or a byte order mark is refused.
  check_rule(is_valid_accounts_doc,
             {
                 {"no accounts", R"({"v":2,"accounts":[]})", true},
                 {"one account", doc_with(account("Aria")), true},
                 {"white space around", " \n\t" + doc_with(account("Aria")) + "\r\n ", true},
                 {"exactly 1200 bytes", doc_of_size(1200), true},
                 {"1201 bytes", doc_of_size(1201), false},
                 {"five accounts", doc_with(five), true},
                 {"six accounts", doc_with(five + "," + account("f")), false},
                 {"further members", R"({"v":2,"x":1,"accounts":[{"name":"","key":")" + good_key + R"(","used":-1.5,"z":[]}]})", true},
                 {"repeated names and keys", doc_with(account("a") + "," + account("a")), true},
                 {"v 2.0", R"({"v":2.0,"accounts":[]})", false},
                 {"v 2e0", R"({"v":2e0,"accounts":[]})", false},
                 {"v string", R"({"v":"2","accounts":[]})", false},
                 {"v -2", R"({"v":-2,"accounts":[]})", false},
                 {"v 1", R"({"v":1,"accounts":[]})", false},
                 {"no v", R"({"accounts":[]})", false},
                 {"an array", R"([{"v":2,"accounts":[]}])", false},
                 {"accounts an object", R"({"v":2,"accounts":{}})", false},
                 {"no accounts member", R"({"v":2})", false},
                 {"element not an object", doc_with("1"), false},
                 {"name missing", doc_with(R"({"key":")" + good_key + R"(","used":1})"), false},
                 {"name not a string", doc_with(R"({"name":5,"key":")" + good_key + R"(","used":1})"), false},
                 {"name of 64 characters", doc_with(account(std::string(64, 'n'))), false},
                 {"name with U+0085 escaped", doc_with(account("a\\u0085")), false},
                 {"name with U+00A0 escaped", doc_with(account("a\\u00a0")), true},
                 {"capital key", doc_with(account("a", std::string(64, 'A'))), false},
                 {"used missing", doc_with(R"({"name":"a","key":")" + good_key + R"("})"), false},
                 {"used a string", doc_with(account("a", good_key, R"("1")")), false},
                 {"used a fraction", doc_with(account("a", good_key, "12.5")), true},
                 {"used beyond a double's range", doc_with(account("a", good_key, "1e400")), true},
                 {"used a long integer", doc_with(account("a", good_key, "-" + std::string(400, '9'))), true},
                 {"used a tiny fraction", doc_with(account("a", good_key, "1e-400")), true},
                 {"v beyond a double's range", R"({"v":2e400,"accounts":[]})", false},
                 {"a huge number inside a name", doc_with(account("1e400")), true},
                 {"malformed number", doc_with(account("a", good_key, "1e400e1")), false},
                 {"text after the value", doc_with(account("a")) + "x", false},
                 {"NUL then text after the value", doc_with(account("a")) + std::string{"\0x", 2}, false},
                 {"NUL after the value", doc_with(account("a")) + std::string{"\0", 1}, false},
                 {"two values", doc_with("") + doc_with(""), false},
                 {"byte order mark", "\xEF\xBB\xBF" + doc_with(""), false},
                 {"not JSON", "v=2", false},
                 {"empty", "", false},
             });
}

}  // namespace
}  // namespace morvendel::shell
