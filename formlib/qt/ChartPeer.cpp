#include "ChartPeer.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QStringList>
#include <QValueAxis>

#include "Conversions.h"
#include "FontMapping.h"

namespace formlib::qt {

ChartPeer::ChartPeer(TDBChart& chart, MouseEventFilter& mouse)
    : WidgetPeer(chart, new QChartView(new QChart), mouse, NativeMouse::Swallowed) {
  auto* view = static_cast<QChartView*>(Widget());
  view->setFrameShape(QFrame::NoFrame);
  view->setRenderHint(QPainter::Antialiasing);
  // The chart's layout asks for room for its title and legend; the model's size decides.
  view->chart()->setMinimumSize(0, 0);
  view->setMinimumSize(0, 0);
  ReceiveMouseOf(view->viewport(), NativeMouse::Swallowed);
  SetUpEmptyChart(*view->chart());
}

void ChartPeer::SetUpEmptyChart(QChart& chart) {
  // A flat chart, as the control's colour and size draw it.
  chart.setBackgroundRoundness(0);
  chart.setDropShadowEnabled(false);
  chart.legend()->setAlignment(Qt::AlignRight);
  // Axes with a grid, so that a chart without data still shows its plot area: the outer grid
  // lines frame it, whether or not the back wall is filled.
  for (const Qt::Alignment side : {Qt::AlignBottom, Qt::AlignLeft}) {
    auto* axis = new QValueAxis;
    axis->setRange(0, 10);
    axis->setTickCount(6);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setGridLineVisible(true);
    axis->setGridLinePen(QPen(Qt::gray, 1));
    axis->setLinePen(QPen(Qt::black, 1));
    chart.addAxis(axis, side);
  }
}

void ChartPeer::ApplyColor() {
  WidgetPeer::ApplyColor();
  static_cast<QChartView*>(Widget())->chart()->setBackgroundBrush(
      QtColor(Control().Color()).value_or(Widget()->palette().color(QPalette::Window)));
}

QColor ChartPeer::TextColor(const TFont& font) const {
  return QtColor(font.Color()).value_or(Widget()->palette().color(QPalette::WindowText));
}

void ChartPeer::ApplyContent() {
  const TDBChart& model = ControlAs<TDBChart>();
  QChart* chart = static_cast<QChartView*>(Widget())->chart();

  const TStrings& title_lines = model.Title().Text();
  QStringList lines;
  for (int i = 0; i < title_lines.Count(); ++i) lines.append(QtText(title_lines.Strings(i)));
  chart->setTitle(lines.join(QLatin1Char('\n')));
  chart->setTitleFont(QtFont(model.Title().Font()));
  chart->setTitleBrush(TextColor(model.Title().Font()));
  chart->legend()->setFont(QtFont(model.Legend().Font()));
  chart->legend()->setLabelColor(TextColor(model.Legend().Font()));

  const TChartBrush& wall = model.BackWall().Brush();
  chart->setPlotAreaBackgroundVisible(wall.Style() == bsSolid);
  chart->setPlotAreaBackgroundBrush(QtColor(wall.Color()).value_or(Qt::white));

  const QColor text = TextColor(Control().Font());
  for (QAbstractAxis* axis : chart->axes()) axis->setLabelsColor(text);

  chart->removeAllSeries();
  for (int i = 0; i < model.SeriesCount(); ++i) {
    auto* series = new QLineSeries;
    series->setName(QtText(model.Series(i).Title()));
    chart->addSeries(series);
    for (QAbstractAxis* axis : chart->axes()) series->attachAxis(axis);
  }
}

}  // namespace formlib::qt
