#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <span>

#include "framework/plugins/updater/minisign.hpp"
#include "minisign_cli.hpp"

namespace morvendel::framework::updater {
namespace {

using namespace testing;

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::string> lines_of(std::string_view base64_file) {
  auto text = from_base64(base64_file);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string wrap(const std::vector<std::string>& lines) {
  std::string joined;
  for (const auto& line : lines) joined += line + "\n";
  return to_base64(joined);
}

// Rewrites one line of a base64-wrapped minisign file.
std::string edit_line(std::string_view base64_file, std::size_t line_index,
                      const std::function<std::string(std::string)>& edit) {
  auto lines = lines_of(base64_file);
  lines.at(line_index) = edit(lines.at(line_index));
  return wrap(lines);
}

// Rewrites bytes inside the base64 payload of one line.
std::string edit_payload(std::string_view base64_file, std::size_t line_index,
                         const std::function<void(std::string&)>& edit) {
  return edit_line(base64_file, line_index, [&](std::string line) {
    auto payload = from_base64(line);
    edit(payload);
    return to_base64(payload);
  });
}

class Minisign : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path{make_temp_folder()};
    ours_ = new MinisignKey{generate_minisign_key(*folder_, "ours")};
    theirs_ = new MinisignKey{generate_minisign_key(*folder_, "theirs")};
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*folder_);
    delete ours_;
    delete theirs_;
    delete folder_;
  }

  static std::string sign(const MinisignKey& key, std::string_view data, SignatureForm form) {
    return minisign_signature(key, data, form, *folder_);
  }

  static inline std::filesystem::path* folder_ = nullptr;
  static inline MinisignKey* ours_ = nullptr;
  static inline MinisignKey* theirs_ = nullptr;
  const std::string package_ = "#!/bin/sh\necho installing Morvendel 1.6.20\n";
};

TEST_F(Minisign, DecodesTheConfiguredKeyForm) {
  auto base64 = ours_->public_base64();
  // The settings carry the whole two-line key file in base64 (152 characters for most keys;
  // minisign drops leading zeros of the key id from the comment line, so some are shorter).
  EXPECT_EQ(base64.size(), (read_file(ours_->public_file).size() + 2) / 3 * 4);
  auto key = decode_public_key(base64);
  ASSERT_TRUE(key) << key.error();
  // The key id in the file's comment line is the one minisign prints.
  auto id = key_id_text(key->key_id);
  id.erase(0, std::min(id.find_first_not_of('0'), id.size() - 1));
  EXPECT_NE(read_file(ours_->public_file).find("minisign public key " + id + "\n"), std::string::npos);
}

TEST_F(Minisign, BothSignatureFormsVerify) {
  for (auto form : {SignatureForm::legacy, SignatureForm::prehashed}) {
    auto signature = sign(*ours_, package_, form);
    auto decoded = decode_signature(signature);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->algorithm,
              form == SignatureForm::legacy ? Signature::Algorithm::legacy : Signature::Algorithm::prehashed);
    auto verified = verify_minisign(ours_->public_base64(), signature, bytes_of(package_));
    EXPECT_TRUE(verified) << verified.error();
  }
}

TEST_F(Minisign, RefusesWhatDoesNotVerify) {
  auto pub = ours_->public_base64();
  auto legacy = sign(*ours_, package_, SignatureForm::legacy);
  auto prehashed = sign(*ours_, package_, SignatureForm::prehashed);
  auto by_other_key = sign(*theirs_, package_, SignatureForm::prehashed);
  auto our_key_id = decode_public_key(pub)->key_id;
  auto put_our_key_id = [&](std::string& payload) { std::copy(our_key_id.begin(), our_key_id.end(), payload.begin() + 2); };
  std::string tampered = package_;
  tampered[12] ^= 0x01;

  struct Case {
    const char* name;
    std::string pubkey;
    std::string signature;
    std::string data;
    const char* error;
  };
  const Case cases[] = {
      {"tampered package, legacy", pub, legacy, tampered, "signature does not verify"},
      {"tampered package, prehashed", pub, prehashed, tampered, "signature does not verify"},
      {"one byte appended", pub, prehashed, package_ + "\n", "signature does not verify"},
      {"signed by another key", pub, by_other_key, package_, "signed with key"},
      {"another key's signature claiming our key id", pub, edit_payload(by_other_key, 1, put_our_key_id), package_,
       "signature does not verify"},
      {"our signature with another key id", pub,
       edit_payload(prehashed, 1, [](std::string& payload) { payload[2] ^= 0x40; }), package_, "signed with key"},
      {"a key with our id but other key bytes",
       edit_payload(theirs_->public_base64(), 1, put_our_key_id), prehashed, package_, "signature does not verify"},
      {"prehashed signature relabelled legacy", pub,
       edit_payload(prehashed, 1, [](std::string& payload) { payload[1] = 'd'; }), package_,
       "signature does not verify"},
      {"legacy signature relabelled prehashed", pub,
       edit_payload(legacy, 1, [](std::string& payload) { payload[1] = 'D'; }), package_,
       "signature does not verify"},
      {"trusted comment altered", pub,
       edit_line(prehashed, 2, [](std::string line) { return line + " "; }), package_,
       "trusted comment does not verify"},
      {"global signature from another file", pub,
       edit_line(prehashed, 3, [&](std::string) { return lines_of(legacy).at(3); }), package_,
       "trusted comment does not verify"},
      {"unknown algorithm", pub, edit_payload(prehashed, 1, [](std::string& payload) { payload[1] = 'X'; }), package_,
       "algorithm"},
      {"signature not base64", pub, "not base64!", package_, "not base64"},
      {"signature without trusted comment", pub, wrap({lines_of(prehashed).at(0), lines_of(prehashed).at(1)}),
       package_, "not a minisign signature file"},
      {"signature line cut short", pub, edit_payload(prehashed, 1, [](std::string& payload) { payload.pop_back(); }),
       package_, "signature line is malformed"},
      {"public key is a signature", prehashed, prehashed, package_, "not a minisign public key file"},
      {"public key not base64", "%%%", prehashed, package_, "not base64"},
  };
  for (const auto& c : cases) {
    auto verified = verify_minisign(c.pubkey, c.signature, bytes_of(c.data));
    ASSERT_FALSE(verified) << c.name;
    EXPECT_NE(verified.error().find(c.error), std::string::npos) << c.name << ": " << verified.error();
  }
}

}  // namespace
}  // namespace morvendel::framework::updater
