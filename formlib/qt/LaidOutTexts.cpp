#include "LaidOutTexts.h"

namespace formlib::qt {

const CaptionLayout& LaidOutTexts::Of(const QFont& font, const QString& text) {
  for (const std::unique_ptr<CaptionLayout>& kept : kept_) {
    if (kept && kept->Text() == text && kept->Font() == font) return *kept;
  }
  std::unique_ptr<CaptionLayout>& slot = kept_[next_];
  next_ = (next_ + 1) % kKept;
  slot = std::make_unique<CaptionLayout>(text, font);
  return *slot;
}

}  // namespace formlib::qt
