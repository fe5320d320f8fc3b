/*
 * Turns strings into pictures in a texture bank and hands the same block back while it stays in
 * use. `Block` builds a key from what shapes the picture; on a miss, `BreakLines` splits the text
 * by the font's measurements, each line is drawn, and the lines are joined in one image that the
 * bank places. `EndFrame` advances the frame count that ages the blocks, so it has to run once a
 * frame for unused ones to be released. The blocks belong to one bank at a time, known by its
 * serial.
 */
#include "platform/ui/TextCache.h"

#include <algorithm>

#include "platform/backend/Image.h"
#include "platform/backend/sdl/SdlFont.h"
#include "platform/core/Log.h"

namespace bw {

namespace {

// Byte length of a UTF-8 character from its first byte: 0xC3 gives 2, 0xE2 gives 3. A stray byte
// counts as 1, so a loop over broken text still moves on.
std::size_t CodepointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

TextCache::TextCache(std::string fontsFolder) : _folder(std::move(fontsFolder)) {}

TextCache::~TextCache() = default;

SdlFont* TextCache::Font(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto found = _fonts.find(key);
  if (found != _fonts.end()) return found->second.get();
  std::string error;
  auto font = SdlFont::Open(_folder + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"), pixelSize, &error);
  if (!font && !_warned) {
    _warned = true;
    Log::Error(error + "; texts are not drawn");
  }
  // A font that failed to open is stored as null, so that size is not opened again on every call.
  return _fonts.emplace(key, std::move(font)).first->second.get();
}

std::vector<std::string> TextCache::BreakLines(std::string_view text, int pixelSize, bool bold,
                                               int wrapWidth) {
  std::vector<std::string> lines;
  SdlFont* font = Font(pixelSize, bold);
  if (!font) return lines;
  auto fits = [&](const std::string& s) { return font->Measure(s) <= wrapWidth; };
  std::size_t start = 0;
  // `<=` lets the end of the text count as a last paragraph: "a\n" gives "a" and an empty line,
  // and an empty text gives one empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    start = end + 1;
    if (wrapWidth <= 0) {
      lines.emplace_back(paragraph);
      continue;
    }
    std::string current;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
      std::size_t space = paragraph.find(' ', at);
      if (space == std::string_view::npos) space = paragraph.size();
      std::string word(paragraph.substr(at, space - at));
      at = space + 1;
      std::string candidate = current.empty() ? word : current + " " + word;
      if (fits(candidate)) {
        current = std::move(candidate);
        continue;
      }
      if (!current.empty()) lines.push_back(std::move(current));
      current.clear();
      if (fits(word)) {
        current = std::move(word);
        continue;
      }
      // A word wider than the line breaks between its characters, never inside one.
      for (std::size_t i = 0; i < word.size();) {
        std::size_t n = std::min(CodepointLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = current + word.substr(i, n);
        // The first character is taken even when it is too wide alone; otherwise an empty line
        // would be pushed before it.
        if (!current.empty() && !fits(next)) {
          lines.push_back(std::move(current));
          current = word.substr(i, n);
        } else {
          current = std::move(next);
        }
        i += n;
      }
    }
    lines.push_back(std::move(current));
  }
  return lines;
}

const TextBlock* TextCache::Block(TextureBank& bank, std::string_view text, int pixelSize, bool bold,
                                  int wrapWidth, ETextAlign alignment) {
  if (_bank != bank.Serial()) {
    // Places in another bank mean nothing here; that bank frees them itself.
    _blocks.clear();
    _bank = bank.Serial();
  }
  // Size 24, regular, wrap width 300 and centred give "24r3001|" and then the text. The alignment
  // is one digit and the text comes last, so different inputs do not share a key.
  _key.clear();
  _key += std::to_string(pixelSize);
  _key += bold ? 'b' : 'r';
  _key += std::to_string(wrapWidth);
  _key += static_cast<char>('0' + static_cast<int>(alignment));
  _key += '|';
  _key.append(text);
  auto found = _blocks.find(_key);
  if (found != _blocks.end()) {
    found->second.lastUsed = _frame;
    return &found->second;
  }

  TextBlock block;
  block.lastUsed = _frame;
  SdlFont* font = Font(pixelSize, bold);
  if (font) {
    std::vector<std::string> lines = BreakLines(text, pixelSize, bold, wrapWidth);
    const int lineHeight = font->LineHeight();
    std::vector<Image> drawn;
    drawn.reserve(lines.size());
    int width = 0;
    for (const std::string& line : lines) {
      drawn.push_back(font->RenderLine(line));
      width = std::max(width, drawn.back().Width());
    }
    const int height = lineHeight * static_cast<int>(lines.size());
    if (width > 0 && height > 0) {
      Image picture(width, height, Rgba8{255, 255, 255, 0});
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Image& line = drawn[i];
        int x0 = 0;
        if (alignment == ETextAlign::Center) x0 = (width - line.Width()) / 2;
        if (alignment == ETextAlign::Right) x0 = width - line.Width();
        const int y0 = static_cast<int>(i) * lineHeight;
        for (int y = 0; y < std::min(line.Height(), height - y0); ++y) {
          for (int x = 0; x < line.Width(); ++x) picture.Set(x0 + x, y0 + y, line.At(x, y));
        }
      }
      block.region = bank.Place(picture);
      block.width = width;
      block.height = height;
      block.lines = static_cast<int>(lines.size());
    }
  }
  // Stored even when nothing could be drawn, so a text without a font is not laid out again each
  // frame.
  return &_blocks.emplace(_key, block).first->second;
}

void TextCache::EndFrame(TextureBank* current) {
  ++_frame;
  if (!current || current->Serial() != _bank) {
    _blocks.clear();
    _bank = 0;
    return;
  }
  for (auto it = _blocks.begin(); it != _blocks.end();) {
    // A block last used in frame 10 goes when `_frame` reaches 11 + `kKeepFrames`. Its place in
    // the bank is released before the entry that records it is erased.
    if (_frame - it->second.lastUsed > kKeepFrames) {
      current->Release(it->second.region);
      it = _blocks.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Clear(TextureBank* current) {
  for (auto& [key, block] : _blocks) {
    // A place can be given back only to the bank that made it; otherwise the entry is just
    // dropped.
    if (current && current->Serial() == _bank) current->Release(block.region);
  }
  _blocks.clear();
  _bank = 0;
}

}  // namespace bw
