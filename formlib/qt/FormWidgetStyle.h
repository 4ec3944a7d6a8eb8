#pragma once

// The widget style every form is drawn in, whatever the desktop's own: Fusion, so that margins
// are the same on every machine, with the radio button and check box metrics the descriptions
// were laid out for (a 13-pixel indicator with the text 4 pixels after it). Fusion's own
// indicator and spacing (14 + 6) leave a 56-pixel radio button 36 pixels of text, one character
// short of "Italic" in the Japanese font.

#include <QProxyStyle>

namespace formlib::qt {

class FormWidgetStyle : public QProxyStyle {
 public:
  FormWidgetStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

  // Makes it the application's style, unless it already is.
  static void Install();
};

}  // namespace formlib::qt
