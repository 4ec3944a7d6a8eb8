#include "FormWidgetStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace formlib::qt {

namespace {

constexpr int kIndicatorSide = 13;
constexpr int kIndicatorToText = 4;

}  // namespace

FormWidgetStyle::FormWidgetStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int FormWidgetStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
  switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
      return kIndicatorSide;
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
      return kIndicatorToText;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

void FormWidgetStyle::Install() {
  if (!dynamic_cast<FormWidgetStyle*>(QApplication::style())) {
    QApplication::setStyle(new FormWidgetStyle);  // the application owns its style
  }
}

}  // namespace formlib::qt
