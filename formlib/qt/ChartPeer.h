#pragma once

#include <QColor>

class QChart;

#include "WidgetPeer.h"
#include "controls/Chart.h"

namespace formlib::qt {

// A chart: a chart view on the control's colour, with the model's title lines and font, legend
// font, back wall and one line series per model series, named by its title. Without data it
// shows what the control would: a plot area with axes and a grid.
class ChartPeer : public WidgetPeer {
 public:
  using ControlType = TDBChart;
  ChartPeer(TDBChart& chart, MouseEventFilter& mouse);

 protected:
  void ApplyColor() override;
  void ApplyContent() override;

 private:
  static void SetUpEmptyChart(QChart& chart);
  // The font's colour; the widget's text colour for a system colour.
  QColor TextColor(const TFont& font) const;
};

}  // namespace formlib::qt
