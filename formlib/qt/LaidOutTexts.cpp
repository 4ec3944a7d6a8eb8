/*
 * Asking for another text or font destroys the layout that Of returned before.
 */
#include "LaidOutTexts.h"

namespace formlib::qt {

const CaptionLayout& LaidOutTexts::Of(const QFont& font, const QString& text) {
  if (!last_ || last_->Text() != text || last_->Font() != font) {
    last_ = std::make_unique<CaptionLayout>(text, font);
  }
  return *last_;
}

}  // namespace formlib::qt
