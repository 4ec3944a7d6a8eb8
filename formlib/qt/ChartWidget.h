#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace formlib::qt {

// What a chart widget paints over its background (the palette's window colour).
struct ChartPicture {
  QStringList title_lines;
  QFont title_font;
  QColor title_colour;
  // The back wall's fill; none for a clear wall, which shows the background.
  std::optional<QColor> wall;
  // One legend entry per series; no legend without series.
  QStringList series_titles;
  QFont legend_font;
  QColor legend_colour;
};

// The native widget of a chart, painted with QPainter: the title centred at the top, a plot
// area with the back wall, value axes from 0 to 10 on its left and bottom with their grid, and
// the legend on the right. The axis labels use the widget's font and text colour. A chart of a
// few parts needs no scene graph, and painting it keeps start-up light.
class ChartWidget : public QWidget {
  Q_OBJECT

 public:
  ChartWidget();

  void SetPicture(ChartPicture picture);
  const ChartPicture& Picture() const { return picture_; }
  // Where the plot area lies for the widget's present size and picture.
  QRect PlotArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The parts of the widget, laid out from its edges inwards.
  struct Layout {
    QRect title;
    QRect legend;
    QRect plot;
  };
  Layout ComputeLayout() const;
  int LegendWidth() const;

  void PaintTitle(QPainter& painter, const QRect& area) const;
  void PaintAxes(QPainter& painter, const QRect& plot) const;
  void PaintAxisLabels(QPainter& painter, const QRect& plot) const;
  void PaintLegend(QPainter& painter, const QRect& area) const;

  ChartPicture picture_;
};

}  // namespace formlib::qt
