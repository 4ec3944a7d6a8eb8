#pragma once

// PaintedChart: Form1's chart as a Qt programmer paints it without a chart library, in the
// widget's font and palette: the title centred at the top, value axes from 0 to 10 along the
// left and bottom of the plot area with a grey grid and a labelled tick every 2, the back wall
// clear (the window colour shows) and, as the chart has no series, no legend. It draws the same
// picture as the program's chart on Form1, so that the start-up twin does the same work.

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

class PaintedChart : public QWidget {
 public:
  PaintedChart(QString title, QWidget* parent) : QWidget(parent), title_(std::move(title)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QFontMetrics metrics(font());
    QRect inside = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(inside.left(), inside.top(), inside.width(), metrics.lineSpacing()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, title_);
    inside.setTop(inside.top() + metrics.lineSpacing() + kBelowTitle);
    // An empty legend keeps its spacing, so that the plot does not jump when a series comes.
    inside.setRight(inside.right() - kBesideLegend);
    const int label_width = metrics.horizontalAdvance(QString::number(kAxisEnd));
    const QRect plot = inside.adjusted(label_width + kLabelGap + kTick, metrics.height() / 2,
                                       -label_width / 2, -(metrics.height() + kTick));
    for (int value = 0; value <= kAxisEnd; value += kTickStep) PaintTick(painter, plot, value);
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
  }

 private:
  static constexpr int kMargin = 30;
  static constexpr int kBelowTitle = 2;
  static constexpr int kBesideLegend = 18;
  static constexpr int kAxisEnd = 10;
  static constexpr int kTickStep = 2;
  static constexpr int kTick = 5;
  static constexpr int kLabelGap = 2;

  // The grid lines, ticks and labels of `value` on both axes.
  void PaintTick(QPainter& painter, const QRect& plot, int value) const {
    const int x = plot.left() + value * (plot.width() - 1) / kAxisEnd;
    const int y = plot.bottom() - value * (plot.height() - 1) / kAxisEnd;
    painter.setPen(Qt::gray);
    painter.drawLine(x, plot.top(), x, plot.bottom());
    painter.drawLine(plot.left(), y, plot.right(), y);
    painter.setPen(Qt::black);
    painter.drawLine(x, plot.bottom(), x, plot.bottom() + kTick);
    painter.drawLine(plot.left() - kTick, y, plot.left(), y);

    const QFontMetrics metrics(font());
    const QString label = QString::number(value);
    const int width = metrics.horizontalAdvance(label);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(x - width / 2, plot.bottom() + kTick, width, metrics.height()),
                     Qt::AlignCenter, label);
    const int right = plot.left() - kTick - kLabelGap;
    painter.drawText(QRect(right - width, y - metrics.height() / 2, width, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, label);
  }

  QString title_;
};
