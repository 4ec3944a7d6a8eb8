#pragma once

// The widget style every form is drawn in, whatever the desktop's own: Fusion, so that margins
// are the same on every machine, with the radio button and check box metrics the descriptions
// were laid out for (a 13-pixel indicator with the text 4 pixels after it). Fusion's own
// indicator and spacing (14 + 6) leave a 56-pixel radio button 36 pixels of text, one character
// short of "Italic" in the Japanese font.
//
// Fusion draws a push button's panel and a combo box into an image of their whole size before
// it copies that on screen; a control the editor has made tens of thousands of pixels wide and
// high would need gigabytes for each paint. Such a control is drawn as large as the part of it
// that shows.

#include <QProxyStyle>

namespace formlib::qt {

class FormWidgetStyle : public QProxyStyle {
 public:
  FormWidgetStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;

  // Makes it the application's style, unless it already is.
  static void Install();
};

}  // namespace formlib::qt
