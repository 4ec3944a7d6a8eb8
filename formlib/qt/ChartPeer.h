#pragma once

#include "WidgetPeer.h"
#include "controls/Chart.h"

namespace formlib::qt {

// A chart: a chart view on the control's colour, with the model's title lines, legend font,
// back wall and one line series per model series, named by its title.
class ChartPeer : public WidgetPeer {
 public:
  using ControlType = TDBChart;
  ChartPeer(TDBChart& chart, MouseEventFilter& mouse);

 protected:
  void ApplyColor() override;
  void ApplyItems() override;
};

}  // namespace formlib::qt
