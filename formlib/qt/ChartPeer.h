#pragma once

#include <QColor>

#include "WidgetPeer.h"
#include "controls/Chart.h"

namespace formlib::qt {

// A chart: a chart view on the control's colour, with the model's title lines and font, legend
// font, back wall and one line series per model series, named by its title.
class ChartPeer : public WidgetPeer {
 public:
  using ControlType = TDBChart;
  ChartPeer(TDBChart& chart, MouseEventFilter& mouse);

 protected:
  void ApplyColor() override;
  void ApplyContent() override;

 private:
  // The font's colour; the widget's text colour for a system colour.
  QColor TextColor(const TFont& font) const;
};

}  // namespace formlib::qt
