// How long the page's largest request takes: finding the script bundle in the embedded table
// and decompressing it into a fresh buffer. Prints figures; asserts nothing about them.
#include <benchmark/benchmark.h>

#include <string_view>

#include "context/embed/embedded_files.hpp"

namespace {

using namespace morvendel::embed;

// The bundle's name carries a content hash, so it is found rather than named: the largest
// script under /assets/.
const StoredFile& script_bundle() {
  const StoredFile* largest = nullptr;
  for (const StoredFile& file : list_files(embedded_file_table())) {
    if (file.path.starts_with("/assets/") && file.path.ends_with(".js") &&
        (largest == nullptr || file.brotli.size() > largest->brotli.size())) {
      largest = &file;
    }
  }
  return *largest;
}

void LookupAndDecompressBundle(benchmark::State& state) {
  const std::string_view path = script_bundle().path;
  std::size_t plain_size = 0;
  for (auto _ : state) {
    auto plain = lookup(embedded_file_table(), path);
    plain_size = plain->size();
    benchmark::DoNotOptimize(plain->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain_size));
  state.counters["plain_bytes"] = static_cast<double>(plain_size);
  state.counters["brotli_bytes"] = static_cast<double>(script_bundle().brotli.size());
}
BENCHMARK(LookupAndDecompressBundle)->Unit(benchmark::kMillisecond);

void FindBundleOnly(benchmark::State& state) {
  const std::string_view path = script_bundle().path;
  for (auto _ : state) benchmark::DoNotOptimize(find_file(embedded_file_table(), path));
}
BENCHMARK(FindBundleOnly);

void FindAbsentPath(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(find_file(embedded_file_table(), "/realms/main/players"));
}
BENCHMARK(FindAbsentPath);

}  // namespace

BENCHMARK_MAIN();
