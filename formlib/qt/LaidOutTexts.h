#pragma once

// LaidOutTexts: the texts measured last, each kept laid out, so that a text measured and then
// drawn (a tag of the mark layer, sized to its text, placed, then painted, several times a
// second while the pointer moves) is laid out once.

#include <QFont>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>

#include "CaptionLayout.h"

namespace formlib::qt {

class LaidOutTexts {
 public:
  // `text` in `font`, laid out now unless it is among the last few asked for.
  const CaptionLayout& Of(const QFont& font, const QString& text);

 private:
  static constexpr std::size_t kKept = 8;
  std::array<std::unique_ptr<CaptionLayout>, kKept> kept_;
  std::size_t next_ = 0;  // the oldest, replaced next
};

}  // namespace formlib::qt
