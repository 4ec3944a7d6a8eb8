/*
 * Describes the chart and its parts to the class system and ties the parts to the chart. Title
 * text, fonts, wall brush and series each hold a change handler that leads to PartChanged, which
 * tells the chart's peer to refresh its content. The fixed parts are connected in the constructor,
 * each series when it is added.
 */
#include "controls/Chart.h"

#include "controls/ControlProperties.h"
#include "controls/StandardClasses.h"
#include "rtl/Exception.h"

namespace formlib {

namespace {

// Accepts the two listed names and turns the matching one into its enum value.
TBrushStyle ToBrushStyle(const PropertyValue& value) {
  static constexpr PropertyValue::NamedValue kNames[] = {{"bsSolid", static_cast<int>(bsSolid)},
                                                         {"bsClear", static_cast<int>(bsClear)}};
  return static_cast<TBrushStyle>(value.AsEnum(kNames));
}

}  // namespace

const ClassInfo& TChartTitle::StaticClassType() {
  // Font has a const and a non-const overload; the cast picks the non-const one, since a bare
  // member address would be ambiguous in a template argument.
  static const ClassInfo info(
      "TChartTitle", &TPersistent::StaticClassType(),
      {TextListProperty<&TChartTitle::SetLines>("Text"),
       ObjectProperty<static_cast<TFont& (TChartTitle::*)()>(&TChartTitle::Font)>("Font")});
  return info;
}

const ClassInfo& TChartLegend::StaticClassType() {
  static const ClassInfo info(
      "TChartLegend", &TPersistent::StaticClassType(),
      {ObjectProperty<static_cast<TFont& (TChartLegend::*)()>(&TChartLegend::Font)>("Font")});
  return info;
}

const ClassInfo& TChartBrush::StaticClassType() {
  static const ClassInfo info("TChartBrush", &TPersistent::StaticClassType(),
                              {ValueProperty<&TChartBrush::SetColor, &ToColor>("Color"),
                               ValueProperty<&TChartBrush::SetStyle, &ToBrushStyle>("Style")});
  return info;
}

const ClassInfo& TChartWall::StaticClassType() {
  static const ClassInfo info(
      "TChartWall", &TPersistent::StaticClassType(),
      {ObjectProperty<static_cast<TChartBrush& (TChartWall::*)()>(&TChartWall::Brush)>("Brush")});
  return info;
}

const ClassInfo& TChartSeries::StaticClassType() {
  static const ClassInfo info("TChartSeries", &TPersistent::StaticClassType(),
                              {TextProperty<&TChartSeries::SetTitle>("Title")});
  return info;
}

// The title, legend and back wall are published as objects, so their own properties are reached
// through them rather than copied into the chart's list.
const ClassInfo& TDBChart::StaticClassType() {
  static const ClassInfo info(
      "TDBChart", &TWinControl::StaticClassType(),
      {PublishedColor(),
       ObjectProperty<static_cast<TChartTitle& (TDBChart::*)()>(&TDBChart::Title)>("Title"),
       ObjectProperty<static_cast<TChartLegend& (TDBChart::*)()>(&TDBChart::Legend)>("Legend"),
       ObjectProperty<static_cast<TChartWall& (TDBChart::*)()>(&TDBChart::BackWall)>("BackWall"),
       PublishedOnClick(), PublishedOnMouseDown(), PublishedOnMouseMove(), PublishedOnMouseUp()},
      {}, [](TComponent* owner) -> TComponent* { return new TDBChart(owner); });
  return info;
}

static const StandardClassRegistration kRegistration(&TDBChart::StaticClassType);

// The handlers are bound to this chart's address. The parts are members and die with the chart, so
// the binding holds for as long as they exist.
TDBChart::TDBChart(TComponent* owner) : TWinControl(owner) {
  SetColor(clBtnFace);
  title_.Text().SetOnChange(TNotifyEvent(&TDBChart::PartChanged, this));
  title_.Font().SetOnChange(TNotifyEvent(&TDBChart::PartChanged, this));
  legend_.Font().SetOnChange(TNotifyEvent(&TDBChart::PartChanged, this));
  back_wall_.Brush().SetOnChange(TNotifyEvent(&TDBChart::PartChanged, this));
}

TChartSeries& TDBChart::Series(int index) const {
  // With two series, indexes 0 and 1 pass while -1 and 2 throw. The test for negative values must
  // come before the cast, which would turn them into huge positions.
  if (index < 0 || index >= SeriesCount()) throw EListError::OutOfBounds(index);
  return *series_[static_cast<size_t>(index)];
}

TChartSeries& TDBChart::AddSeries(std::string title) {
  // Each series lives in its own allocation, so references returned earlier stay valid when the
  // vector grows.
  series_.push_back(std::make_unique<TChartSeries>());
  // The title is set before the handler is attached, so adding a series tells the peer once,
  // through the call below, and not a second time for its title.
  series_.back()->SetTitle(std::move(title));
  series_.back()->SetOnChange(TNotifyEvent(&TDBChart::PartChanged, this));
  NotifyPeer(ControlAspect::Content);
  return *series_.back();
}

// The sender is ignored: whichever part changed, the peer gets the same content update.
void TDBChart::PartChanged(TObject*) { NotifyPeer(ControlAspect::Content); }

}  // namespace formlib
