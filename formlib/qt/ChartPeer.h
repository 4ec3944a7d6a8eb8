#pragma once

#include <QColor>

#include "WidgetPeer.h"
#include "controls/Chart.h"

namespace formlib::qt {

class ChartWidget;

// A chart: a painted chart widget on the control's colour, with the model's title lines and
// font, back wall, and a legend of the series' titles in the legend font. Without data it shows
// what the control would: a plot area with axes and a grid.
class ChartPeer : public WidgetPeer {
 public:
  using ControlType = TDBChart;
  ChartPeer(TDBChart& chart, MouseEventFilter& mouse);

 protected:
  void ApplyContent() override;

 private:
  ChartWidget& Chart() const;
  // The font's colour; the widget's text colour for a system colour.
  QColor TextColor(const TFont& font) const;
};

}  // namespace formlib::qt
