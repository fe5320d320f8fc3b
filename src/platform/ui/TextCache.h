#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend/IRenderBackend.h"
#include "platform/render/TextureBank.h"
#include "platform/ui/Text.h"

namespace bw {

class SdlFont;

/// A text laid out and drawn into one picture, placed in the texture bank (on an atlas page
/// beside the sprites, unless it is large): white glyphs with coverage in alpha, so any colour
/// is a tint and the colour is not part of what is cached.
struct TextBlock {
  TextureRegion region;
  int width = 0;
  int height = 0;
  int lines = 0;
  std::uint64_t lastUsed = 0;
};

/// The UI's typefaces and its drawn texts, keyed by string, pixel size, face, wrap width and
/// alignment. Blocks live in one texture bank; a block not asked for in `kKeepFrames` frames is
/// freed and its place handed out again, so changing texts (a countdown) do not pile up.
class TextCache {
 public:
  static constexpr std::uint64_t kKeepFrames = 120;

  /// `fontsFolder` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
  explicit TextCache(std::string fontsFolder);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The block for `text`, drawn on first use; null (logged once per face) when the font cannot
  /// be read. `wrapWidth` 0 keeps each line whole.
  const TextBlock* Block(TextureBank& bank, std::string_view text, int pixelSize, bool bold, int wrapWidth,
                         ETextAlign alignment);
  /// The lines `text` breaks into at `wrapWidth` pixels (0: only at '\n'). Null font: none.
  std::vector<std::string> BreakLines(std::string_view text, int pixelSize, bool bold, int wrapWidth);
  /// Counts a frame and frees what was not used lately. `current` is the bank drawn from now:
  /// when it is not the one the blocks were placed in, they are forgotten, not freed.
  void EndFrame(TextureBank* current);
  /// Forgets every block, freeing its place when `current` is the bank it was placed in (a bank
  /// that is gone or replaced is not touched).
  void Clear(TextureBank* current);
  std::size_t Size() const { return _blocks.size(); }

 private:
  SdlFont* Font(int pixelSize, bool bold);

  std::string _folder;
  std::map<std::pair<int, bool>, std::unique_ptr<SdlFont>> _fonts;
  std::unordered_map<std::string, TextBlock> _blocks;
  /// The serial of the bank the blocks are placed in; 0 for none.
  std::uint64_t _bank = 0;
  std::uint64_t _frame = 0;
  bool _warned = false;
  std::string _key;
};

}  // namespace bw
