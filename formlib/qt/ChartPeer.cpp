/*
 * Gathers what the chart model shows into one ChartPicture, with texts, fonts and colours already
 * in Qt's types, and hands it to the widget, which paints from that copy alone. Each ApplyContent
 * starts from an empty picture, so titles or series gone from the model do not linger.
 */
#include "ChartPeer.h"

#include <utility>

#include "ChartWidget.h"
#include "Conversions.h"
#include "FontMapping.h"

namespace formlib::qt {

ChartPeer::ChartPeer(TDBChart& chart, MouseEventFilter& mouse)
    : WidgetPeer(chart, new ChartWidget, mouse, NativeMouse::Swallowed) {}

// The cast holds because the constructor gives WidgetPeer a ChartWidget.
ChartWidget& ChartPeer::Chart() const { return *static_cast<ChartWidget*>(Widget()); }

QColor ChartPeer::TextColor(const TFont& font) const {
  return QtColor(font.Color()).value_or(Widget()->palette().color(QPalette::WindowText));
}

void ChartPeer::ApplyContent() {
  const TDBChart& model = ControlAs<TDBChart>();
  ChartPicture picture;
  const TStrings& title_lines = model.Title().Text();
  for (int i = 0; i < title_lines.Count(); ++i) {
    picture.title_lines.append(QtText(title_lines.Strings(i)));
  }
  picture.title_font = QtFont(model.Title().Font());
  picture.title_colour = TextColor(model.Title().Font());

  const TChartBrush& wall = model.BackWall().Brush();
  // Any style but solid leaves the wall unset; a solid brush in a system colour paints white.
  if (wall.Style() == bsSolid) picture.wall = QtColor(wall.Color()).value_or(Qt::white);

  for (int i = 0; i < model.SeriesCount(); ++i) {
    picture.series_titles.append(QtText(model.Series(i).Title()));
  }
  picture.legend_font = QtFont(model.Legend().Font());
  picture.legend_colour = TextColor(model.Legend().Font());
  Chart().SetPicture(std::move(picture));
}

}  // namespace formlib::qt
