#include "FormWidgetStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <optional>

namespace formlib::qt {

namespace {

constexpr int kIndicatorSide = 13;
constexpr int kIndicatorToText = 4;

// Up to this many pixels (a 16 MB image) a control is drawn whole, exactly as Fusion draws it.
constexpr qint64 kMaxWholeArea = 2048 * 2048;
// The part drawn reaches this far past what shows, so that its own edges stay out of sight.
constexpr int kShownMargin = 16;

// The option of a control too large to draw whole, cut down to the part of it that shows;
// nothing when the control is small enough or is not a widget's.
template <typename Option>
std::optional<Option> ShownPartOf(const QStyleOption* option, const QWidget* widget) {
  const auto* whole = qstyleoption_cast<const Option*>(option);
  if (!whole || !widget || qint64(whole->rect.width()) * whole->rect.height() <= kMaxWholeArea) {
    return std::nullopt;
  }
  Option shown = *whole;
  const QRect visible = widget->visibleRegion().boundingRect();
  shown.rect = whole->rect.intersected(
      visible.adjusted(-kShownMargin, -kShownMargin, kShownMargin, kShownMargin));
  return shown;
}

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

void FormWidgetStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  if (element == PE_PanelButtonCommand) {
    if (const auto shown = ShownPartOf<QStyleOptionButton>(option, widget)) {
      return QProxyStyle::drawPrimitive(element, &*shown, painter, widget);
    }
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FormWidgetStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
  if (control == CC_ComboBox) {
    if (const auto shown = ShownPartOf<QStyleOptionComboBox>(option, widget)) {
      return QProxyStyle::drawComplexControl(control, &*shown, painter, widget);
    }
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void FormWidgetStyle::Install() {
  if (!dynamic_cast<FormWidgetStyle*>(QApplication::style())) {
    QApplication::setStyle(new FormWidgetStyle);  // the application owns its style
  }
}

}  // namespace formlib::qt
