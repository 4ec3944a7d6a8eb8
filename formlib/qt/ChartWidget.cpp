#include "ChartWidget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace formlib::qt {

namespace {

// The axes run from 0 to 10 with a labelled tick every 2.
constexpr int kAxisMaximum = 10;
constexpr int kTickStep = 2;
constexpr int kMargin = 30;
// Between the title and the plot's labels; between the plot's labels and the legend.
constexpr int kTitleSpacing = 2;
constexpr int kLegendSpacing = 18;
constexpr int kTickLength = 5;
// Between a left label and its tick.
constexpr int kLabelGap = 2;
constexpr int kMarkerGap = 5;
const QColor kGridColour = Qt::gray;
const QColor kAxisColour = Qt::black;
// The series' colours in turn, as the legend's markers show them.
constexpr std::array<QRgb, 5> kSeriesColours = {0x209fdf, 0x99ca53, 0xf6a625, 0x6d5fd5, 0xbf593e};

QString AxisLabel(int value) { return QString::number(value); }

// The offset of `value` along an axis of `length` pixels.
int AxisOffset(int value, int length) { return value * length / kAxisMaximum; }

}  // namespace

ChartWidget::ChartWidget() = default;

void ChartWidget::SetPicture(ChartPicture picture) {
  picture_ = std::move(picture);
  update();
}

QRect ChartWidget::PlotArea() const { return ComputeLayout().plot; }

int ChartWidget::LegendWidth() const {
  if (picture_.series_titles.isEmpty()) return 0;
  const QFontMetrics metrics(picture_.legend_font);
  int widest = 0;
  for (const QString& title : picture_.series_titles) {
    widest = std::max(widest, metrics.horizontalAdvance(title));
  }
  return metrics.ascent() + kMarkerGap + widest;
}

ChartWidget::Layout ChartWidget::ComputeLayout() const {
  Layout layout;
  QRect rest = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  if (!picture_.title_lines.isEmpty()) {
    const int height =
        QFontMetrics(picture_.title_font).lineSpacing() * int(picture_.title_lines.size());
    layout.title = QRect(rest.left(), rest.top(), rest.width(), height);
    rest.setTop(rest.top() + height + kTitleSpacing);
  }
  // The legend keeps its spacing when it is empty, so that adding a series moves little.
  const int legend_width = LegendWidth();
  layout.legend = QRect(rest.right() - legend_width + 1, rest.top(), legend_width, rest.height());
  rest.setRight(rest.right() - legend_width - kLegendSpacing);
  // Room for the labels: the left one's width, the bottom one's height, and half a label
  // where the last labels stand out past the plot area's top and right ends.
  const QFontMetrics metrics(font());
  const int label_width = metrics.horizontalAdvance(AxisLabel(kAxisMaximum));
  const int label_height = metrics.height();
  layout.plot = rest.adjusted(label_width + kLabelGap + kTickLength, label_height / 2,
                              -label_width / 2, -(label_height + kTickLength));
  return layout;
}

void ChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const Layout layout = ComputeLayout();
  if (layout.plot.width() > 0 && layout.plot.height() > 0) PaintAxes(painter, layout.plot);
  PaintTitle(painter, layout.title);
  PaintLegend(painter, layout.legend);
}

void ChartWidget::PaintTitle(QPainter& painter, const QRect& area) const {
  painter.setFont(picture_.title_font);
  painter.setPen(picture_.title_colour);
  const int line_height = QFontMetrics(picture_.title_font).lineSpacing();
  QRect line(area.left(), area.top(), area.width(), line_height);
  for (const QString& text : picture_.title_lines) {
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
    line.translate(0, line_height);
  }
}

void ChartWidget::PaintAxes(QPainter& painter, const QRect& plot) const {
  if (picture_.wall) painter.fillRect(plot, *picture_.wall);
  // Lines are rectangles one pixel wide, filled: a stroked line straddles its coordinate, so on
  // a high-density screen it would stand half a pixel above and left of the pixels it covers
  // at scale 1.
  for (int value = 0; value <= kAxisMaximum; value += kTickStep) {
    const int x = plot.left() + AxisOffset(value, plot.width() - 1);
    const int y = plot.bottom() - AxisOffset(value, plot.height() - 1);
    painter.fillRect(QRect(x, plot.top(), 1, plot.height()), kGridColour);
    painter.fillRect(QRect(plot.left(), y, plot.width(), 1), kGridColour);
    painter.fillRect(QRect(x, plot.bottom(), 1, kTickLength + 1), kAxisColour);
    painter.fillRect(QRect(plot.left() - kTickLength, y, kTickLength + 1, 1), kAxisColour);
  }
  painter.fillRect(QRect(plot.left(), plot.bottom(), plot.width(), 1), kAxisColour);
  painter.fillRect(QRect(plot.left(), plot.top(), 1, plot.height()), kAxisColour);
  PaintAxisLabels(painter, plot);
}

void ChartWidget::PaintAxisLabels(QPainter& painter, const QRect& plot) const {
  const QFontMetrics metrics(font());
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  // A label that would touch the one before it is left out, as on a narrow chart.
  int bottom_free_from = std::numeric_limits<int>::min();
  int left_free_above = std::numeric_limits<int>::max();
  for (int value = 0; value <= kAxisMaximum; value += kTickStep) {
    const QString label = AxisLabel(value);
    const int width = metrics.horizontalAdvance(label);
    const int x = plot.left() + AxisOffset(value, plot.width() - 1) - width / 2;
    if (x > bottom_free_from) {
      painter.drawText(QRect(x, plot.bottom() + kTickLength, width, metrics.height()),
                       Qt::AlignCenter, label);
      bottom_free_from = x + width;
    }
    const int y = plot.bottom() - AxisOffset(value, plot.height() - 1) - metrics.height() / 2;
    if (y + metrics.height() <= left_free_above) {
      const int right = plot.left() - kTickLength - kLabelGap;
      painter.drawText(QRect(right - width, y, width, metrics.height()),
                       Qt::AlignRight | Qt::AlignVCenter, label);
      left_free_above = y;
    }
  }
}

void ChartWidget::PaintLegend(QPainter& painter, const QRect& area) const {
  if (picture_.series_titles.isEmpty()) return;
  const QFontMetrics metrics(picture_.legend_font);
  const int entry_height = metrics.height();
  const int marker = metrics.ascent() * 3 / 4;
  int top = area.center().y() - entry_height * int(picture_.series_titles.size()) / 2;
  painter.setFont(picture_.legend_font);
  for (int i = 0; i < picture_.series_titles.size(); ++i) {
    const QColor colour = QColor::fromRgb(kSeriesColours[size_t(i) % kSeriesColours.size()]);
    painter.fillRect(QRect(area.left(), top + (entry_height - marker) / 2, marker, marker), colour);
    painter.setPen(picture_.legend_colour);
    painter.drawText(QRect(area.left() + metrics.ascent() + kMarkerGap, top,
                           area.width() - metrics.ascent() - kMarkerGap, entry_height),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                     picture_.series_titles[i]);
    top += entry_height;
  }
}

}  // namespace formlib::qt
