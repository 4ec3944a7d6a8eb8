#pragma once

// TFont: the font of a control, a chart legend or a form. The size in points is the stored
// value; Height is the same size in pixels at 120 pixels per inch, negative as descriptions
// give it. Values the screen cannot show (a size of 0 or below) are kept as they are.

#include <string>
#include <utility>

#include "core/Event.h"
#include "core/Object.h"
#include "core/Types.h"

namespace formlib {

class TFont : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  static constexpr int kPixelsPerInch = 120;

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  int Size() const { return size_; }
  void SetSize(int size);
  int Height() const;
  void SetHeight(int height);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset charset);
  void SetCharsetNumber(int charset) { SetCharset(static_cast<TFontCharset>(charset)); }
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);

  // Copies every value and reports one change.
  void Assign(const TFont& source);
  bool operator==(const TFont& other) const;

  // Runs after every change of a value.
  void SetOnChange(TNotifyEvent handler) { on_change_ = std::move(handler); }

 private:
  void Changed();

  std::string name_ = "MS Sans Serif";
  int size_ = 8;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  TNotifyEvent on_change_;
};

}  // namespace formlib
