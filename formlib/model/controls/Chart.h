#pragma once

// TDBChart: a chart with a title, a list of series (each with a title), a legend with its own
// font and a back wall. The chart class publishes no Font, although, as a control, it has one.
// Every part reports its changes to the chart, which shows them at once.

#include <memory>
#include <string>
#include <vector>

#include "controls/Font.h"
#include "controls/WinControl.h"
#include "core/StoreChanged.h"
#include "core/Strings.h"

namespace formlib {

class TChartTitle : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  TStrings& Text() { return text_; }
  const TStrings& Text() const { return text_; }
  void SetLines(std::vector<std::string> lines) { text_.SetItems(std::move(lines)); }
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

 private:
  TStrings text_;
  TFont font_;
};

class TChartLegend : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

 private:
  TFont font_;
};

class TChartBrush : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color) {
    if (StoreChanged(color_, color)) on_change_(this);
  }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style) {
    if (StoreChanged(style_, style)) on_change_(this);
  }
  // Runs after every change of a value.
  void SetOnChange(TNotifyEvent handler) { on_change_ = std::move(handler); }

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TNotifyEvent on_change_;
};

class TChartWall : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  TChartBrush& Brush() { return brush_; }
  const TChartBrush& Brush() const { return brush_; }

 private:
  TChartBrush brush_;
};

class TChartSeries : public TPersistent {
  FORMLIB_CLASS_INFO

 public:
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) {
    if (StoreChanged(title_, std::move(title))) on_change_(this);
  }
  // Runs after every change of the title.
  void SetOnChange(TNotifyEvent handler) { on_change_ = std::move(handler); }

 private:
  std::string title_;
  TNotifyEvent on_change_;
};

class TDBChart : public TWinControl {
  FORMLIB_CLASS_INFO

 public:
  explicit TDBChart(TComponent* owner);

  TChartTitle& Title() { return title_; }
  const TChartTitle& Title() const { return title_; }
  TChartLegend& Legend() { return legend_; }
  const TChartLegend& Legend() const { return legend_; }
  TChartWall& BackWall() { return back_wall_; }
  const TChartWall& BackWall() const { return back_wall_; }

  int SeriesCount() const { return static_cast<int>(series_.size()); }
  // Throws EListError for an index out of range.
  TChartSeries& Series(int index) const;
  TChartSeries& AddSeries(std::string title);

 private:
  void PartChanged(TObject* sender);

  TChartTitle title_;
  TChartLegend legend_;
  TChartWall back_wall_;
  std::vector<std::unique_ptr<TChartSeries>> series_;
};

}  // namespace formlib
