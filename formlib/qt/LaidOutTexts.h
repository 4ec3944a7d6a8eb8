#pragma once

// LaidOutTexts: the text measured last, kept laid out, so that a text measured and then drawn (a
// tag of the mark layer, sized to its text, placed, then painted, many times a second while the
// pointer moves) is laid out once.

#include <QFont>
#include <QString>
#include <memory>

#include "CaptionLayout.h"

namespace formlib::qt {

class LaidOutTexts {
 public:
  // `text` in `font`, laid out now unless it was the last asked for.
  const CaptionLayout& Of(const QFont& font, const QString& text);

 private:
  std::unique_ptr<CaptionLayout> last_;
};

}  // namespace formlib::qt
