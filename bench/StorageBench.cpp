// Costs of the save path: encoding and decoding the save record, reading a large stream, and the
// synchronous atomic write the game does on the main thread after a level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "persistence/Data.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/nrbf/Reader.h"
#include "platform/storage/nrbf/Writer.h"

namespace {

// A player who has finished every one of the game's 100 levels.
bw::Data FullSave() {
  bw::Data data = bw::Data::Default();
  data.UnlockedLevelsRange = {"1-20", "21-40", "41-60", "61-80", "81-100"};
  // Drops whatever levels Default() unlocked, since the loop adds every level from 1 itself and
  // would otherwise list some twice.
  data.UnlockedLevels.clear();
  for (int level = 1; level <= 100; ++level) {
    data.UnlockedLevels.push_back(std::to_string(level));
    data.CompletedLevels.push_back(std::to_string(level));
    // Every third level gets 0 and the rest 1, so the map holds both values: 33 zeros and 67 ones.
    data.LevelsStars[std::to_string(level)] = level % 3 == 0 ? 0 : 1;
  }
  data.UnlockedBalls = {"Default", "Comet", "Ember", "Frost", "Orbit"};
  data.AvailableStars = 42;
  return data;
}

void BM_SaveRecordEncode(benchmark::State& state) {
  const bw::Data data = FullSave();
  for (auto _ : state) benchmark::DoNotOptimize(data.ToBytes());
  // Encodes once more, after the timed loop, just to learn the record's size for the
  // bytes-per-second figure.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.ToBytes().size()));
}
BENCHMARK(BM_SaveRecordEncode);

void BM_SaveRecordDecode(benchmark::State& state) {
  // Encoded once before the loop, so only FromBytes is timed.
  const std::vector<std::uint8_t> bytes = FullSave().ToBytes();
  for (auto _ : state) benchmark::DoNotOptimize(bw::Data::FromBytes(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_SaveRecordDecode);

// Builds and writes a document holding one long string list, then times only reading it back. The
// two sizes lie a factor of 100 apart, so a cost that grows faster than the input shows up as a
// lower byte rate.
void BM_ReadStringList(benchmark::State& state) {
  bw::nrbf::Document doc;
  std::vector<std::string> items;
  for (std::int64_t i = 0; i < state.range(0); ++i) items.push_back("item " + std::to_string(i));
  bw::nrbf::ClassObject& root = doc.NewObject("Bench.Root", bw::nrbf::LibraryFullName("Bench"));
  root.Add("Items", doc.NewStringList(items));
  doc.SetRoot(bw::nrbf::Value::Of(root));
  const std::vector<std::uint8_t> bytes = bw::nrbf::Writer::Write(doc);
  for (auto _ : state) benchmark::DoNotOptimize(bw::nrbf::Reader::Read(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadStringList)->Arg(1000)->Arg(100000);

void BM_AtomicWriteOfTheSave(benchmark::State& state) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("ballworks-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<std::uint8_t> bytes = FullSave().ToBytes();
  for (auto _ : state) {
    // Write returns an error only on failure, so a true value here means the save was not written.
    // The first pass creates game.dat and later ones replace it, as repeated saves do.
    if (auto error = bw::AtomicFile::Write(folder / "game.dat", bytes))
      state.SkipWithError(error->message.c_str());
  }
  // A failed write does not return early, so the folder is removed in that case too.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AtomicWriteOfTheSave)->Unit(benchmark::kMicrosecond);

}  // namespace
